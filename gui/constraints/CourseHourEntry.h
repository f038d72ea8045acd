// CourseHourEntry: entry of a new course-hour constraint, or change of the day and hours of an existing one.
#pragma once
#include <QDialog>

#include <memory>

namespace Ui {
class CourseHourEntry;
}

namespace torvik {

class AppContext;
class CourseHourRelation;

class CourseHourEntry : public QDialog {
    Q_OBJECT

public:
    explicit CourseHourEntry(AppContext& ctx, QWidget* parent = nullptr);
    ~CourseHourEntry() override;

    // New mode: the course may be chosen, starting with the course of the smallest key; "İlk Saate
    // Yerleşsin" and "Herhangi bir gün" chosen.
    void prepareNew();
    // Change mode: the relation's course is fixed; its stored day and hours are chosen and shown.
    void prepareChange(CourseHourRelation* relation);
    // The course as the field shows it: its name and weekly hours ("MATEMATİK (4 saat)").
    QString courseText(int key);
    bool changeMode() const { return changeMode_; }
    // The chosen course's key, -1 for none.
    int courseTag() const { return course_; }
    // What a course choice does: the name with the weekly hours into the field and the key into the
    // tag (-1, with the field emptied, when the course does not exist).
    void chooseCourse(int key);

    void stepCourse(bool up);
    void pickCourse(); // course picker
    void chooseFirstHours();
    void chooseLastHours();
    void chooseHourRange();
    // "Tamam": "Hata" for a missing course, day or hours or a range outside 1-16, "Saat Aralığını
    // Kontrol Edin" for a range ending before it starts, "Mevcut" for a second constraint of a course.
    void confirm();
    void cancel(); // "Vazgeç"

private:
    struct Entry {
        bool valid = false;
        int day = 0;
        int firstHour = 0;
        int lastHour = 0;
    };
    // False when a range field is not a whole number (already reported).
    bool readEntry(Entry& e);

    AppContext& ctx_;
    std::unique_ptr<Ui::CourseHourEntry> ui;
    bool changeMode_ = false;
    int relationKey_ = -1;
    int course_ = -1;
};

} // namespace torvik
