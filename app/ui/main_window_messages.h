#pragma once

#include <QGroupBox>

class QLabel;
class QPlainTextEdit;

namespace tov {

class MessageLog;
class Station;

// The "消息" panel: the message log as one editable text, with its count and commands.
class MessagePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit MessagePanel(Station& station, QWidget* parent = nullptr);

    // Shows the panel with the caret at the end of the log.
    void reveal();

private:
    QLayout* commandRow(Station& station);
    void showLog(const QString& text);
    void storeEdit();

    MessageLog& log_;
    QPlainTextEdit* box_;
    QLabel* count_ = nullptr;
    bool showingLog_ = false;
};

} // namespace tov
