// FET files written for the tests: a small school that uses every part the import maps and several
// it cannot, and builders for files with a given grid.
#pragma once
#include <QString>
#include <QStringList>

namespace torvik::test {

inline QString fetDays(const QStringList& days) {
    QString x = QStringLiteral("<Days_List><Number_of_Days>%1</Number_of_Days>").arg(days.size());
    for (const QString& d : days) x += QStringLiteral("<Day><Name>%1</Name></Day>").arg(d);
    return x + QStringLiteral("</Days_List>");
}

inline QString fetHours(const QStringList& hours) {
    QString x = QStringLiteral("<Hours_List><Number_of_Hours>%1</Number_of_Hours>").arg(hours.size());
    for (const QString& h : hours) x += QStringLiteral("<Hour><Name>%1</Name></Hour>").arg(h);
    return x + QStringLiteral("</Hours_List>");
}

inline QString fetActivity(int id, const QString& subject, const QStringList& teachers,
                           const QStringList& students, int duration, int total, int group = 0,
                           bool active = true) {
    QString x = QStringLiteral("<Activity>");
    for (const QString& t : teachers) x += QStringLiteral("<Teacher>%1</Teacher>").arg(t);
    x += QStringLiteral("<Subject>%1</Subject>").arg(subject);
    for (const QString& s : students) x += QStringLiteral("<Students>%1</Students>").arg(s);
    return x +
           QStringLiteral("<Duration>%1</Duration><Total_Duration>%2</Total_Duration><Id>%3</Id>"
                          "<Activity_Group_Id>%4</Activity_Group_Id><Active>%5</Active><Comments></Comments>"
                          "</Activity>")
               .arg(duration)
               .arg(total)
               .arg(id)
               .arg(group)
               .arg(active ? "true" : "false");
}

inline QString fetNotAvailable(const QString& element, const QString& whoTag, const QString& who,
                               const QList<QPair<QString, QString>>& times, int weight = 100) {
    QString x = QStringLiteral("<%1><Weight_Percentage>%2</Weight_Percentage><%3>%4</%3>"
                               "<Number_of_Not_Available_Times>%5</Number_of_Not_Available_Times>")
                    .arg(element)
                    .arg(weight)
                    .arg(whoTag, who)
                    .arg(times.size());
    for (const auto& [day, hour] : times)
        x += QStringLiteral("<Not_Available_Time><Day>%1</Day><Hour>%2</Hour></Not_Available_Time>")
                 .arg(day, hour);
    return x + QStringLiteral("<Active>true</Active><Comments></Comments></%1>").arg(element);
}

inline const QStringList kFetDays{"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma"};
inline const QStringList kFetHours{"08:30", "09:20", "10:10", "11:00", "12:40", "13:30"};

// Year 9 is divided into 9A and 9B, 9B into two subgroups; the graduates' year is undivided and
// has a name longer than a class name may be.
inline QByteArray smallFetSchool() {
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fet version=\"6.9.0\">"
                               "<Institution_Name>Deneme Dershanesi</Institution_Name>");
    x += fetDays(kFetDays) + fetHours(kFetHours);
    x += QStringLiteral(
        "<Subjects_List><Subject><Name>Matematik</Name><Code>MAT</Code></Subject>"
        "<Subject><Name>Fizik</Name></Subject>"
        "<Subject><Name>Kimya</Name><Long_Name>Kimya Bilimi</Long_Name></Subject>"
        "<Subject><Name>Resim</Name></Subject></Subjects_List>"
        "<Activity_Tags_List><Activity_Tag><Name>Lab</Name></Activity_Tag></Activity_Tags_List>"
        "<Teachers_List><Teacher><Name>Ayşe Kılıç</Name><Target_Number_of_Hours>0</Target_Number_of_Hours>"
        "<Qualified_Subjects><Qualified_Subject>Matematik</Qualified_Subject></Qualified_Subjects>"
        "</Teacher><Teacher><Name>Mehmet Öz</Name></Teacher><Teacher><Name>Ali Kaya</Name></Teacher>"
        "</Teachers_List>"
        "<Students_List><Year><Name>9</Name><Number_of_Students>0</Number_of_Students>"
        "<Group><Name>9A</Name></Group><Group><Name>9B</Name>"
        "<Subgroup><Name>9B-Alm</Name></Subgroup><Subgroup><Name>9B-Fr</Name></Subgroup></Group>"
        "</Year><Year><Name>Mezun Grubu Sabah</Name></Year></Students_List><Activities_List>");
    x += fetActivity(1, "Matematik", {"Ayşe Kılıç"}, {"9A"}, 2, 4, 1);
    x += fetActivity(2, "Matematik", {"Ayşe Kılıç"}, {"9A"}, 2, 4, 1);
    x += fetActivity(3, "Fizik", {"Mehmet Öz"}, {"9A"}, 3, 3);
    x += fetActivity(4, "Kimya", {"Ali Kaya"}, {"9B"}, 2, 2);
    x += fetActivity(5, "Matematik", {"Ayşe Kılıç"}, {"9B-Alm"}, 1, 1);
    x += fetActivity(6, "Fizik", {"Mehmet Öz"}, {"9"}, 1, 1);
    x += fetActivity(7, "Kimya", {"Ali Kaya", "Mehmet Öz"}, {"9A"}, 1, 1);
    x += fetActivity(8, "Matematik", {}, {"Mezun Grubu Sabah"}, 1, 1);
    x += fetActivity(9, "Fizik", {"Ali Kaya"}, {"9A"}, 1, 1);
    x += fetActivity(10, "Fizik", {"Mehmet Öz"}, {"9A"}, 1, 1);
    x += fetActivity(11, "Kimya", {"Ali Kaya"}, {"9B"}, 1, 1, 0, false);
    x += fetActivity(12, "Kimya", {"Ali Kaya"}, {"9A", "9B"}, 1, 1);
    x += QStringLiteral("</Activities_List><Buildings_List></Buildings_List>"
                        "<Rooms_List><Room><Name>R1</Name></Room></Rooms_List><Time_Constraints_List>"
                        "<ConstraintBasicCompulsoryTime><Weight_Percentage>100</Weight_Percentage>"
                        "<Active>true</Active></ConstraintBasicCompulsoryTime>");
    x += fetNotAvailable("ConstraintTeacherNotAvailableTimes", "Teacher", "Mehmet Öz",
                         {{"Pazartesi", "08:30"}, {"Cuma", "13:30"}});
    x +=
        fetNotAvailable("ConstraintTeacherNotAvailableTimes", "Teacher", "Ali Kaya", {{"Salı", "08:30"}}, 95);
    QList<QPair<QString, QString>> nineA;
    for (const QString& h : kFetHours) nineA.push_back({"Salı", h});
    nineA += {{"Çarşamba", "12:40"}, {"Çarşamba", "13:30"}, {"Perşembe", "10:10"}};
    x += fetNotAvailable("ConstraintStudentsSetNotAvailableTimes", "Students", "9A", nineA);
    x += fetNotAvailable("ConstraintStudentsSetNotAvailableTimes", "Students", "9",
                         {{"Cuma", "08:30"}, {"Cuma", "09:20"}});
    x += QStringLiteral(
        "<ConstraintTeachersMaxHoursDaily><Weight_Percentage>100</Weight_Percentage>"
        "<Maximum_Hours_Daily>5</Maximum_Hours_Daily><Active>true</Active></ConstraintTeachersMaxHoursDaily>"
        "<ConstraintTeacherMaxHoursDaily><Weight_Percentage>100</Weight_Percentage><Teacher_Name>Ali Kaya"
        "</Teacher_Name><Maximum_Hours_Daily>3</Maximum_Hours_Daily><Active>true</Active>"
        "</ConstraintTeacherMaxHoursDaily>"
        "<ConstraintMinDaysBetweenActivities><Weight_Percentage>95</Weight_Percentage><Number_of_Activities>2"
        "</Number_of_Activities><Activity_Id>1</Activity_Id><Activity_Id>2</Activity_Id><MinDays>1</MinDays>"
        "<Active>true</Active></ConstraintMinDaysBetweenActivities>"
        "<ConstraintMinDaysBetweenActivities><Weight_Percentage>95</Weight_Percentage><Active>true</Active>"
        "</ConstraintMinDaysBetweenActivities>"
        "<ConstraintActivityPreferredStartingTime><Active>false</Active></"
        "ConstraintActivityPreferredStartingTime>"
        "</Time_Constraints_List><Space_Constraints_List>"
        "<ConstraintBasicCompulsorySpace><Weight_Percentage>100</Weight_Percentage><Active>true</Active>"
        "</ConstraintBasicCompulsorySpace><ConstraintActivityPreferredRoom><Weight_Percentage>100"
        "</Weight_Percentage><Activity_Id>3</Activity_Id><Room>R1</Room><Active>true</Active>"
        "</ConstraintActivityPreferredRoom></Space_Constraints_List></fet>\n");
    return x.toUtf8();
}

// A time constraint element with its fields in order, active, at the given weight.
inline QString fetConstraint(const QString& element, const QList<QPair<QString, QString>>& fields,
                             int weight = 100) {
    QString x = QStringLiteral("<%1><Weight_Percentage>%2</Weight_Percentage>").arg(element).arg(weight);
    for (const auto& [tag, value] : fields) x += QStringLiteral("<%1>%2</%1>").arg(tag, value);
    return x + QStringLiteral("<Active>true</Active><Comments></Comments></%1>").arg(element);
}

// A FET file with the given students tree (its XML inside <Students_List>), teachers, activities and
// time constraints, on five days and the given hours.
inline QByteArray fetFile(const QString& students, const QStringList& teachers, const QString& activities,
                          const QString& constraints = {}, const QStringList& hours = kFetHours) {
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><fet version=\"6.9.0\">");
    x += fetDays(kFetDays) + fetHours(hours);
    x += QStringLiteral("<Subjects_List><Subject><Name>Matematik</Name><Code>MAT</Code></Subject>"
                        "<Subject><Name>Fizik</Name></Subject></Subjects_List><Teachers_List>");
    for (const QString& t : teachers) x += QStringLiteral("<Teacher><Name>%1</Name></Teacher>").arg(t);
    x += QStringLiteral("</Teachers_List><Students_List>") + students + QStringLiteral("</Students_List>");
    x += QStringLiteral("<Activities_List>") + activities + QStringLiteral("</Activities_List>");
    x += QStringLiteral("<Time_Constraints_List>") + constraints + QStringLiteral("</Time_Constraints_List></fet>");
    return x.toUtf8();
}

// A school of one class and one lesson on the given grid.
inline QByteArray fetGrid(const QStringList& days, const QStringList& hours) {
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><fet version=\"6.9.0\">");
    x += fetDays(days) + fetHours(hours);
    x += QStringLiteral("<Subjects_List><Subject><Name>MAT</Name></Subject></Subjects_List>"
                        "<Teachers_List><Teacher><Name>T</Name></Teacher></Teachers_List>"
                        "<Students_List><Year><Name>S</Name></Year></Students_List><Activities_List>");
    x += fetActivity(1, "MAT", {"T"}, {"S"}, 1, 1);
    return (x + QStringLiteral("</Activities_List></fet>")).toUtf8();
}

} // namespace torvik::test
