// cTabloOperatorFactory: owns one operator per table, all on the one connection.
#pragma once
#include "AtamaOperator.h"
#include "DersOperator.h"
#include "DersSaatiKisitlamaOperator.h"
#include "DersVsDersKisitlamaOperator.h"
#include "ObsoleteOperator.h"
#include "OgretmenOperator.h"
#include "SaatOperator.h"
#include "SinifGirisCikisOperator.h"
#include "SinifOperator.h"
#include "SodOperator.h"

#include <memory>

namespace torvik {

class cTabloOperatorFactory {
public:
    // Creates the operators in a fixed order and connects each; the two constraint operators load
    // their relation lists while connecting.
    explicit cTabloOperatorFactory(Database* connection);
    ~cTabloOperatorFactory();
    cTabloOperatorFactory(const cTabloOperatorFactory&) = delete;
    cTabloOperatorFactory& operator=(const cTabloOperatorFactory&) = delete;

    Database* connection() const { return connection_; }

    cTabloDersOperator& ders() { return *ders_; }
    cTabloSinifGirisCikisOperator& sinifGirisCikis() { return *sinifGirisCikis_; }
    cTabloSinifOperator& sinif() { return *sinif_; }
    cTablo_SODOperator& sod() { return *sod_; }
    cTabloOgretmenOperator& ogretmen() { return *ogretmen_; }
    cTabloAtamaOperator& atama() { return *atama_; }
    cTabloObsoleteOperator& obsolete() { return *obsolete_; }
    cTabloDersVsDersKisitlamaOperator& dersVsDersKisitlama() { return *dersVsDersKisitlama_; }
    cTabloDersSaatiKisitlamaOperator& dersSaatiKisitlama() { return *dersSaatiKisitlama_; }
    cTabloSaatOperator& saat() { return *saat_; }

    // The operators in creation order, for code that treats them alike.
    std::vector<cBaseDatabaseTableOperator*> creationOrder() const;

private:
    Database* connection_;
    std::unique_ptr<cTabloDersOperator> ders_;
    std::unique_ptr<cTabloSinifGirisCikisOperator> sinifGirisCikis_;
    std::unique_ptr<cTabloSinifOperator> sinif_;
    std::unique_ptr<cTablo_SODOperator> sod_;
    std::unique_ptr<cTabloOgretmenOperator> ogretmen_;
    std::unique_ptr<cTabloAtamaOperator> atama_;
    std::unique_ptr<cTabloObsoleteOperator> obsolete_;
    std::unique_ptr<cTabloDersVsDersKisitlamaOperator> dersVsDersKisitlama_;
    std::unique_ptr<cTabloDersSaatiKisitlamaOperator> dersSaatiKisitlama_;
    std::unique_ptr<cTabloSaatOperator> saat_;
};

} // namespace torvik
