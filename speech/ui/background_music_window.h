#pragma once

#include <QWidget>

#include <functional>

class QListWidget;

namespace tov {

class BackgroundMusicList;
namespace platform {
class Dialogs;
}

// "预设背景音乐列表": the operator keeps the preset background music here, and a speech
// window picks one entry from it for its background-music field.
class BackgroundMusicWindow : public QWidget {
    Q_OBJECT
public:
    using Chosen = std::function<void(const QString& path)>;

    BackgroundMusicWindow(BackgroundMusicList& list, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    // Opens the stored list for a field: the entry the operator confirms goes to onChosen.
    void pick(Chosen onChosen);

private:
    QLayout* commandRow();
    void showList(int selected);
    void choose();
    void addFiles();

    BackgroundMusicList& list_;
    platform::Dialogs& dialogs_;
    QListWidget* entries_;
    Chosen onChosen_;
};

} // namespace tov
