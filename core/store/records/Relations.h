// Constraint relation objects: one per row of the two constraint tables, owned by the list of the
// constraint operator that loaded or added it, each able to store its values back into its row.
#pragma once
#include "RowKey.h"

namespace torvik {

class CoursePairTable;
class CourseHourTable;

class Relation {
public:
    explicit Relation(RowKey key) : key_(key) {}
    virtual ~Relation() = default;
    Relation(const Relation&) = delete;
    Relation& operator=(const Relation&) = delete;

    // Writes the relation's values into its row; a row that has gone is left alone.
    virtual void store() = 0;
    RowKey key() const { return key_; }

private:
    RowKey key_;
};

// Two courses tied by one of the course-pair kinds (KISITLAMA_TIPI).
class CoursePairRelation : public Relation {
public:
    CoursePairRelation(RowKey key, RowKey firstCourse, RowKey secondCourse, CoursePairTable* owner)
        : Relation(key), firstCourse_(firstCourse), secondCourse_(secondCourse), owner_(owner) {}

    void store() override;
    virtual int kind() const = 0;

    RowKey firstCourse() const { return firstCourse_; }
    RowKey secondCourse() const { return secondCourse_; }
    CoursePairTable* owner() const { return owner_; }

private:
    RowKey firstCourse_;
    RowKey secondCourse_;
    CoursePairTable* owner_;
};

// The two courses on different days.
class DifferentDayRelation : public CoursePairRelation {
public:
    using CoursePairRelation::CoursePairRelation;
    int kind() const override { return 1; }
};

// The first course directly before the second.
class ConsecutiveRelation : public CoursePairRelation {
public:
    using CoursePairRelation::CoursePairRelation;
    int kind() const override { return 2; }
};

// The two courses never directly one after the other.
class NotConsecutiveRelation : public CoursePairRelation {
public:
    using CoursePairRelation::CoursePairRelation;
    int kind() const override { return 3; }
};

// Where one course may be placed: a day (1-7, 8 any day) and an hour range, or 0-0 for the first
// hours and 20-20 for the last.
class CourseHourRelation : public Relation {
public:
    CourseHourRelation(RowKey key, RowKey course, CourseHourTable* owner, int day, int firstHour,
                       int lastHour)
        : Relation(key), course_(course), owner_(owner), day_(day), firstHour_(firstHour),
          lastHour_(lastHour) {}

    void store() override;

    RowKey course() const { return course_; }
    CourseHourTable* owner() const { return owner_; }
    int day() const { return day_; }
    int firstHour() const { return firstHour_; }
    int lastHour() const { return lastHour_; }
    void setDay(int day) { day_ = day; }
    void setFirstHour(int hour) { firstHour_ = hour; }
    void setLastHour(int hour) { lastHour_ = hour; }

private:
    RowKey course_;
    CourseHourTable* owner_;
    int day_;
    int firstHour_;
    int lastHour_;
};

} // namespace torvik
