// CoursePairEntry: the entry window shared by the three course-pair lists; it adds one constraint of the kind
// its caller prepared it with.
#pragma once
#include <QDialog>

#include <memory>

namespace Ui {
class CoursePairEntry;
}

namespace torvik {

class AppContext;
class CoursePairRelation;

class CoursePairEntry : public QDialog {
    Q_OBJECT

public:
    explicit CoursePairEntry(AppContext& ctx, QWidget* parent = nullptr);
    ~CoursePairEntry() override;

    // Remembers the kind, forgets the last added relation and offers every course, by full name in
    // key order, in both lists with the first chosen.
    void prepare(int kind);
    void setPrompt(const QString& prompt);
    QString prompt() const;
    int kind() const { return kind_; }
    // The relation added by the last "Ekle" that succeeded; none after "İptal".
    CoursePairRelation* lastAdded() const { return lastAdded_; }

    // "Ekle": "Hata" for a missing or repeated course, "Mevcut" for a pair of the kind that exists
    // in either order; otherwise the constraint is stored and the window closes.
    void addPair();
    // "İptal".
    void cancel();

private:
    AppContext& ctx_;
    std::unique_ptr<Ui::CoursePairEntry> ui;
    int kind_ = 0;
    CoursePairRelation* lastAdded_ = nullptr;
};

} // namespace torvik
