// WeekDeletionWindow "Silmek İstediğiniz  Bölümü Seçiniz": the editor's "Atama Sil" asks here which part of
// the loaded week to delete from the in-memory model.
#pragma once

#include "ModelDeletion.h"

#include <QDialog>

#include <memory>

namespace Ui {
class WeekDeletionWindow;
}

namespace torvik {

// Reused between showings, so it keeps its last choice; none is selected at first. After it closes with
// Accepted the editor stores the week and loads it again; Rejected means nothing was changed.
class WeekDeletionWindow : public QDialog {
    Q_OBJECT

public:
    explicit WeekDeletionWindow(Model& model, QWidget* parent = nullptr);
    ~WeekDeletionWindow() override;

    // "Tamam": runs the chosen deletion and closes.
    void deleteChosenPart();

    // The radio button now selected, None when there is none.
    ModelDeletionChoice choice() const;

private:
    Model& model_;
    std::unique_ptr<Ui::WeekDeletionWindow> ui;
};

} // namespace torvik
