#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tov {

// The engine voices the station offers by a Chinese display name. A voice is offered when
// the installed voices' list mentions its key; it is selected only by its exact description.
struct KnownVoice {
    QString key;
    QString description;
    QString displayName;
    bool cantonese = false; // its texts are read in traditional characters
};

const QList<KnownVoice>& knownVoices();

// The known voice with this exact description, or nullptr.
const KnownVoice* knownVoiceByDescription(const QString& description);
const KnownVoice* knownVoiceByDisplayName(const QString& displayName);

// Display names of the known voices that the installed descriptions mention, in table order.
QStringList offeredDisplayNames(const QStringList& installedDescriptions);

// The description to select at start: the first preferred voice that is installed, else "".
QString defaultVoiceDescription(const QStringList& installedDescriptions);

} // namespace tov
