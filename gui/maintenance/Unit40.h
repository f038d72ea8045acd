// TForm40 "Silmek İstediğiniz  Bölümü Seçiniz": the editor's "Atama Sil" asks here which part of the
// loaded week to delete from the in-memory model.
#pragma once

#include "ModelDeletion.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm40;
}

namespace torvik {

// Reused between showings, so it keeps its last choice; none is selected at first. After it closes with
// Accepted the editor stores the week and loads it again; Rejected means nothing was changed.
class TForm40 : public QDialog {
    Q_OBJECT

public:
    explicit TForm40(Model& model, QWidget* parent = nullptr);
    ~TForm40() override;

    // "Tamam": runs the chosen deletion and closes.
    void suitempBitBtn1Click();

    // The radio button now selected, None when there is none.
    ModelDeletionChoice choice() const;

private:
    Model& model_;
    std::unique_ptr<Ui::TForm40> ui;
};

} // namespace torvik
