/*
 * Runs the speech window's file commands. Each asks the dialogs for a path, does nothing when the
 * path is empty, and otherwise works through the fields. Saving hands the current text to the
 * engine, which reports failure as a non-empty error string.
 */
#include "speech/speech_file_commands.h"

#include "platform/dialogs.h"
#include "platform/speech_engine.h"
#include "speech/speech_fields.h"
#include "store/text_file.h"

namespace tov {
namespace {

const QString kWaveFilter = QStringLiteral("All Files (*.*);;Wave Files (*.wav)");

} // namespace

void SpeechFileCommands::saveSpeechFile()
{
    const QString path = u_.dialogs.saveFile(QStringLiteral("Save to a Wave File"), kWaveFilter, QString());
    if (path.isEmpty())
        return;
    // A failure goes to the diagnostics rather than to a dialog, and the success message is
    // skipped.
    const QString error = u_.engine.saveToWave(u_.fields.text(), path);
    if (!error.isEmpty()) {
        u_.fields.addDiagnostic(QStringLiteral("Save to Wave file Error: ") + error);
        return;
    }
    u_.dialogs.message(QStringLiteral("文件保存"), QStringLiteral("合成语音文件成功保存!"));
}

void SpeechFileCommands::openWave()
{
    const QString path = u_.dialogs.openFile(QStringLiteral("Speak a Wave File"), kWaveFilter, QString());
    if (!path.isEmpty())
        u_.fields.setText(path);
}

void SpeechFileCommands::importText()
{
    const QString path =
        u_.dialogs.openFile(QStringLiteral("导入文本内容"), QStringLiteral("txt Files (*.txt)"), QString());
    if (!path.isEmpty())
        u_.fields.setText(readGb18030Text(path));
}

} // namespace tov
