// CourseHourList: the list of course-hour constraints, the day and lesson hours at which a course may be
// placed; entries are made and changed in CourseHourEntry.
#pragma once
#include <QDialog>

#include <memory>

class QTreeWidget;

namespace Ui {
class CourseHourList;
}

namespace torvik {

class AppContext;
class CourseHourEntry;

class CourseHourList : public QDialog {
    Q_OBJECT

public:
    explicit CourseHourList(AppContext& ctx, QWidget* parent = nullptr);
    ~CourseHourList() override;

    QTreeWidget* list() const;
    CourseHourEntry& entryWindow();

    // One row per relation of the course-hour list, in list order: the course's short name and
    // where it may be placed ("Salı 3 5", "Herhangibirgün son saatler").
    void refresh();
    void addConstraint();  // "Yeni Kayıt"
    void changeSelected(); // "Düzelt" the selected row
    void deleteSelected(); // "Sil" the selected row, without a question
    void closeWindow();    // "Kapat"

    // The second column's text for a day and hour pair.
    static QString placementText(int day, int firstHour, int lastHour);

private:
    AppContext& ctx_;
    std::unique_ptr<Ui::CourseHourList> ui;
};

} // namespace torvik
