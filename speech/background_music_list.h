#pragma once

#include <QObject>
#include <QStringList>

namespace tov {

// The preset background music of announcements (【BGMUSIC】.ini): music files in the
// operator's order, from which the speech windows pick one.
class BackgroundMusicList : public QObject {
    Q_OBJECT
public:
    static inline const QString kFileName = QStringLiteral("【BGMUSIC】.ini");
    static inline const QString kSection = QStringLiteral("BGMUSIC");
    static inline const QString kCountKey = QStringLiteral("BGCOUNT");

    explicit BackgroundMusicList(QString file, QObject* parent = nullptr) : QObject(parent), file_(std::move(file)) {}

    const QStringList& entries() const { return entries_; }
    void load();
    // The whole list in one write, the old file replaced.
    bool save() const;

    void append(const QStringList& files);
    // Each returns the index of the entry selected afterwards (-1: none).
    int remove(int index);
    void clear();
    int moveUp(int index);
    int moveDown(int index);
    int moveToTop(int index);

signals:
    void changed();

private:
    bool valid(int index) const { return index >= 0 && index < entries_.size(); }
    int move(int from, int to);

    QString file_;
    QStringList entries_;
};

} // namespace tov
