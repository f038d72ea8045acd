// Reading and writing the values of spreadsheet cells: names upper-cased by Turkish rules, whole
// numbers, yes/no, labels or codes, hour ranges and distributions, in the forms the export writes.
#pragma once
#include "Records.h"
#include "TeacherTable.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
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
// A class's groups as the class list's export writes them: "ALMANCA (1); FRANSIZCA (1); A (2)", a name
// and its division in brackets, separated by semicolons; a name without brackets is of division 1.
struct GroupText {
    QString name;
    int division = 1;
    bool operator==(const GroupText&) const = default;
};
QString groupListText(const QVector<GroupText>& groups);
// False when an entry has an empty name or a division that is not a whole number from 1 on.
bool parseGroupList(const QString& cell, QVector<GroupText>& groups);
// The group names of a row, separated by semicolons, empty ones left out.
QStringList groupNames(const QString& cell);
// A teacher limit: empty for none, else a whole number from `least` on.
QString limitText(int value);
bool parseLimit(const QString& cell, int least, int& value);

// Lesson hours 1-16 marked: entry h for hour h, entry 0 not used.
using HourSet = std::array<bool, 17>;
// "1-4", "1, 3, 5-7", "2 4", "tümü"/"hepsi"/"bütün gün" (every hour); an empty cell or "-" is no hour.
// False with a Turkish reason otherwise (an hour past 16, a text that is no list).
bool parseHourList(const QString& cell, HourSet& hours, QString& why);
// The hours as parseHourList reads them back, runs joined: "1-4, 7"; empty when none.
QString hourListText(const HourSet& hours);
// A closed-hour mark of a grid cell: X, ✓, K, "kapalı", EVET, 1 ... closed; empty, "-", "açık",
// HAYIR, 0 open. False for anything else.
bool parseClosedMark(const QString& cell, bool& closed);
// Weeks 1-6 as stored (0-5): "2", "1-6", "1, 3", "tümü"; an empty cell is week 1. False otherwise.
bool parseWeekList(const QString& cell, QVector<int>& weeks);
// The weeks as parseWeekList reads them back: "1", "1-6", "1, 3".
QString weekListText(const QVector<int>& weeks);

// True when a cell holds what a spreadsheet makes of "1-4" or "2.3" typed into a date cell: a date
// ("2026-04-01", "01.04.2026", "1.Nis") or the day count it keeps for one (a whole number from 20000
// to 80000, read where a small number belongs).
bool looksLikeDate(const QString& cell);
// The refusal for such a cell: which cell, what it holds and what to do.
QString dateCellMessage(const QString& what, const QString& address, const QString& cell);

// A level by what it means: its label (L1 ... L4, MZ, SBS4 ... SBS8, Yok), a grade number (4-8 are
// SBS4 ... SBS8, 9-12 are L1 ... L4, also as "9. sınıf"), "Mezun"/"MZN" for MZ and "LGS" for SBS8. An
// empty cell gives -1 (nothing chosen). False for anything else.
bool parseLevel(const QString& cell, int& code);
// The forms parseLevel takes, for a refusal.
QString levelForms();

// The day names the program shows in short: "Pzts", "Salı", "Çrş", "Prş", "Cuma", "Ctesi", "Pazar".
QString shortDayName(int day);
// A day by its name, short name or number 1-7; "Paz" and "Cum", which stand for two days each, are
// refused with a reason, as is anything else.
bool parseDay(const QString& cell, int& day, QString& why);

// The class name a name longer than six characters is shortened to: its letters and digits only, and
// when that is still too long every digit and the section letter kept and the other letters cut:
// "12-A SAY" -> "12ASAY", "MEZUN-1" -> "MEZUN1", "12-A SAYISAL" -> "12ASAY". A name that fits is kept.
QString shortClassName(const QString& name);
// base with a number in place of its end so that it is new: attempt 1 gives "...2", attempt 2 "...3";
// attempt 0 gives base cut to length.
QString numberedName(const QString& base, int length, int attempt);

// A teacher code made from a name: the first letters of its words (or its first three letters),
// at most five characters; attempt 1, 2 ... put a number on it ("AY", "AY2", "AY3"). Course short
// names are made the same way ("MATEMATİK" -> "MAT").
QString teacherCodeCandidate(const QString& name, int attempt);

// Gives r the first candidate code of its name that no other teacher holds and returns the teacher
// check's verdict for it (0 new, 2 the same teacher already there, else why it is refused).
int chooseTeacherCode(TeacherTable& teachers, TeacherRecord& r);

} // namespace torvik
