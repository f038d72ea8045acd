// Reading and writing the values of spreadsheet cells: names upper-cased by Turkish rules, whole
// numbers, yes/no, labels or codes, hour ranges and distributions, in the forms the export writes.
#pragma once
#include "Records.h"
#include "TeacherTable.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace torvik {

// Trimmed and upper-cased by Turkish rules, as an upper-case entry field makes a typed name.
QString importName(const QString& cell);

// "4", " 4 ", "4.0", "4,0" -> 4; anything else (letters, fractions, an empty cell) -> none.
std::optional<int> parseWholeNumber(const QString& cell);

// EVET/HAYIR, E/H, yes/no, true/false, doğru/yanlış, 1/0, X; an empty cell is no. False when
// the text is none of these.
bool parseYesNo(const QString& cell, bool& value);

// A label of the list (compared without case and Turkish letters) or its code as a number within
// the list; an empty cell gives -1 (nothing chosen). False for anything else.
bool parseLabel(const QString& cell, const QStringList& labels, int& code);

// The labels the windows show: titles 0..4, duty days 0 "Yok" and 1..7 the day names.
const QStringList& titleLabels();
const QStringList& dutyDayLabels();

// A distribution as the course entry field takes it: a number whose last digit is the first block
// ("32": blocks 2 and 3), or block lengths joined by '+' (or '-', ',', ' ', '/') read the same way from
// the right, so "3+2" is the same as "32" and longer blocks fit ("10+2"). Up to seven blocks; false
// with a Turkish reason otherwise. An empty text is refused too; the caller decides what that means.
bool parseDistribution(const QString& cell, Distribution& d, QString& why);
// The text the export writes, read back by parseDistribution into the same seven entries: the
// digits from entry 7 down to entry 1 ("32" for entries 2, 3), or '+'-joined when an entry has two
// digits; "0" when every entry is 0.
QString distributionText(const Distribution& d);
// Weekly hours in blocks of two and one single hour for an odd count: 5 -> 2, 2, 1.
Distribution defaultDistribution(int weeklyHours);
// The blocks in placement order as people write them: "2+2+1".
QString blocksText(const Distribution& d);

// "1 - 8", "1-8", "1–8", "1..8" or a single hour "5"; an empty cell, "-" and "0" mean no lessons that
// day (0, 0). False when the text is none of these.
bool parseHourRange(const QString& cell, int& entry, int& exit);

// A class's free hours as the class list's export writes them: empty (none), "başta/sonda boş saat",
// "en çok N boş saat (hafta)" or "boş saat sınırı yok", each optionally followed by
// "; gün giriş saatinde başlar".
QString freeHoursText(const ClassFreeHours& value);
// False when the text is none of these (case and Turkish letters ignored).
bool parseFreeHours(const QString& cell, ClassFreeHours& value);
// A teacher limit: empty for none, else a whole number from `least` on.
QString limitText(int value);
bool parseLimit(const QString& cell, int least, int& value);

// A teacher code made from a name: the first letters of its words (or its first three letters),
// at most five characters; attempt 1, 2 ... put a number on it ("AY", "AY2", "AY3").
QString teacherCodeCandidate(const QString& name, int attempt);

// Gives r the first candidate code of its name that no other teacher holds and returns the teacher
// check's verdict for it (0 new, 2 the same teacher already there, else why it is refused).
int chooseTeacherCode(TeacherTable& teachers, TeacherRecord& r);

} // namespace torvik
