// The constraint operators' relation lists: loaded when the factory connects them, kept in step with
// the tables by add and delete, and written back by each relation's store.
#include "RecordSupport.h"
#include "SchoolTables.h"

#include <algorithm>

namespace torvik {

namespace {

// Puts the relation's row in edit mode on the owner's write query; false when the row has gone.
bool editRow(TableOperator& owner, RowKey key) {
    // The row is fetched on thirdQuery, so a walk over firstQuery, which the load loops use, is
    // not disturbed. The cursor has to stand on the row before edit(), and the edit stays open
    // until the caller sets its columns and posts.
    TableOperator::runStatement(
        owner.thirdQuery,
        QStringLiteral("SELECT * FROM \"%1\" WHERE \"INDEX\" = %2").arg(owner.tableName()).arg(key));
    if (owner.thirdQuery.isEmpty()) return false;
    owner.thirdQuery.first();
    owner.thirdQuery.edit();
    return true;
}

// Only a relation the list owns is dereferenced; any other pointer is left alone.
template <class List, class T> bool owns(const List& list, const T* relation) {
    // The test compares addresses and never reads through the pointer. Null gives false at once,
    // so both deleteConstraint methods do nothing for it.
    return relation &&
           std::any_of(list.begin(), list.end(), [relation](const auto& p) { return p.get() == relation; });
}

// The list holds unique_ptrs, so erasing the entry also destroys the relation. The caller must
// take what it needs from the object, such as its key, beforehand. The remaining relations keep
// their order.
template <class List, class T> void eraseFrom(List& list, T* relation) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [relation](const auto& p) { return p.get() == relation; }),
        list.end());
}

// The return type is the raw pointer of whatever relation the list holds, so one template serves
// both tables. Ownership stays with the list.
template <class List> auto findByKey(const List& list, RowKey key) -> decltype(list.front().get()) {
    for (const auto& p : list)
        if (p->key() == key) return p.get();
    return nullptr;
}

} // namespace

// Writes the object's present values over its row. Without an owner, or when the row has gone,
// nothing is written and the caller gets no signal.
void CoursePairRelation::store() {
    if (!owner_ || !editRow(*owner_, key())) return;
    owner_->thirdQuery.setValue(QStringLiteral("DERS_ID_1"), firstCourse_);
    owner_->thirdQuery.setValue(QStringLiteral("DERS_ID_2"), secondCourse_);
    owner_->thirdQuery.setValue(QStringLiteral("KISITLAMA_TIPI"), kind());
    owner_->thirdQuery.post();
}

void CourseHourRelation::store() {
    if (!owner_ || !editRow(*owner_, key())) return;
    owner_->thirdQuery.setValue(QStringLiteral("DERS_ID"), course_);
    owner_->thirdQuery.setValue(QStringLiteral("KISITLAMA_GUNU"), day_);
    owner_->thirdQuery.setValue(QStringLiteral("KISITLAMA_SAATI_BASLANGIC"), firstHour_);
    owner_->thirdQuery.setValue(QStringLiteral("KISITLAMA_SAATI_BITIS"), lastHour_);
    owner_->thirdQuery.post();
}

// ---- course pairs ----

void CoursePairTable::connect(Database* connection) {
    TableOperator::connect(connection);
    // Clearing first keeps a second connect from listing rows twice. It also destroys the earlier
    // relations, so pointers handed out before this call must not be used afterwards.
    relations_.clear();
    selectAll();
    for (firstQuery.first(); !firstQuery.eof(); firstQuery.next()) {
        auto r = makePairRelation(
            firstQuery.asInt(QStringLiteral("KISITLAMA_TIPI")), firstQuery.asKey(QStringLiteral("DERS_ID_1")),
            firstQuery.asKey(QStringLiteral("DERS_ID_2")), firstQuery.asKey(QStringLiteral("INDEX")));
        // A row of another kind yields no object and is skipped but stays in the table, so count()
        // can be lower than the number of rows.
        if (r) relations_.push_back(std::move(r));
    }
}

// Only builds the object: the caller puts it in the list, and the row must exist already. Passing
// this as owner is what lets the relation's store() write through this table's thirdQuery.
std::unique_ptr<CoursePairRelation> CoursePairTable::makePairRelation(int kind, RowKey firstCourse,
                                                                      RowKey secondCourse, RowKey key) {
    switch (kind) {
    case 1:
        return std::make_unique<DifferentDayRelation>(key, firstCourse, secondCourse, this);
    case 2:
        return std::make_unique<ConsecutiveRelation>(key, firstCourse, secondCourse, this);
    case 3:
        return std::make_unique<NotConsecutiveRelation>(key, firstCourse, secondCourse, this);
    default:
        return nullptr;
    }
}

CoursePairRelation* CoursePairTable::addPairConstraint(RowKey firstCourse, RowKey secondCourse, int kind) {
    // A row of an unknown kind would never get an object, so it could be neither seen nor deleted.
    if (kind < 1 || kind > 3) return nullptr;
    // The row comes first because the relation needs the key that appendRow gives back.
    const RowKey key = appendRow({{QStringLiteral("DERS_ID_1"), firstCourse},
                                  {QStringLiteral("DERS_ID_2"), secondCourse},
                                  {QStringLiteral("KISITLAMA_TIPI"), kind}});
    relations_.push_back(makePairRelation(kind, firstCourse, secondCourse, key));
    // The pointer stays valid while the list grows, since the vector moves its unique_ptrs and not
    // the relations. It ends with deleteConstraint or the next connect.
    return relations_.back().get();
}

// Searches the loaded list without a query. A pair stored as 5, 9 is found for 9, 5 too, but only
// under the same kind.
CoursePairRelation* CoursePairTable::findPairConstraint(int kind, RowKey courseA, RowKey courseB) const {
    for (const auto& r : relations_) {
        if (r->kind() != kind) continue;
        if ((r->firstCourse() == courseA && r->secondCourse() == courseB) ||
            (r->firstCourse() == courseB && r->secondCourse() == courseA))
            return r.get();
    }
    return nullptr;
}

CoursePairRelation* CoursePairTable::relationByKey(RowKey key) const {
    return findByKey(relations_, key);
}

void CoursePairTable::deleteConstraint(CoursePairRelation* relation) {
    if (!owns(relations_, relation)) return;
    // The key is read here while the object still exists; eraseFrom destroys it on the next step.
    deleteByKey(relation->key());
    eraseFrom(relations_, relation);
}

// ---- course hours ----

void CourseHourTable::connect(Database* connection) {
    TableOperator::connect(connection);
    relations_.clear();
    selectAll();
    // Unlike the course pairs, no row is left out here, so the list starts with one relation for
    // each row read.
    for (firstQuery.first(); !firstQuery.eof(); firstQuery.next())
        relations_.push_back(std::make_unique<CourseHourRelation>(
            firstQuery.asKey(QStringLiteral("INDEX")), firstQuery.asKey(QStringLiteral("DERS_ID")), this,
            firstQuery.asInt(QStringLiteral("KISITLAMA_GUNU")),
            firstQuery.asInt(QStringLiteral("KISITLAMA_SAATI_BASLANGIC")),
            firstQuery.asInt(QStringLiteral("KISITLAMA_SAATI_BITIS"))));
}

// Neither the day nor the hour range is checked, and a course that has a constraint already gets
// another one. The caller has to rule out what it does not want.
CourseHourRelation* CourseHourTable::addCourseHourConstraint(RowKey course, int day, int firstHour,
                                                             int lastHour) {
    const RowKey key = appendRow({{QStringLiteral("DERS_ID"), course},
                                  {QStringLiteral("KISITLAMA_GUNU"), day},
                                  {QStringLiteral("KISITLAMA_SAATI_BASLANGIC"), firstHour},
                                  {QStringLiteral("KISITLAMA_SAATI_BITIS"), lastHour}});
    relations_.push_back(std::make_unique<CourseHourRelation>(key, course, this, day, firstHour, lastHour));
    return relations_.back().get();
}

// When a course has several constraints, the later ones can be reached only by key or by position.
CourseHourRelation* CourseHourTable::findCourseHourConstraint(RowKey course) const {
    for (const auto& r : relations_)
        if (r->course() == course) return r.get();
    return nullptr;
}

CourseHourRelation* CourseHourTable::relationByKey(RowKey key) const {
    return findByKey(relations_, key);
}

void CourseHourTable::deleteConstraint(CourseHourRelation* relation) {
    if (!owns(relations_, relation)) return;
    deleteByKey(relation->key());
    eraseFrom(relations_, relation);
}

} // namespace torvik
