#pragma once

#include <QByteArray>
#include <QString>

namespace tov {

// While one of these lives, no save or append of the store follows a symbolic link out of
// root: a file of the folder that leads elsewhere is still read, but what the station would
// write there stays in memory and is told once as FileRead::LinkedOutside. Files outside
// root are written as asked. One at a time, for the whole process.
class WritesConfined {
public:
    explicit WritesConfined(const QString& root);
    ~WritesConfined();
    WritesConfined(const WritesConfined&) = delete;
    WritesConfined& operator=(const WritesConfined&) = delete;

private:
    QString previous_;
};

} // namespace tov

// Internal to store/.
namespace tov::detail {

// Whether path lies in the confined folder but a write to it would land outside.
bool leadsOutOfFolder(const QString& path);
// Keeps path's content in memory from now on, starting from bytes, and tells the listener.
void holdBack(const QString& path, const QByteArray& bytes);

} // namespace tov::detail
