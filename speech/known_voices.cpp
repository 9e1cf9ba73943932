#include "speech/known_voices.h"

namespace tov {

const QList<KnownVoice>& knownVoices()
{
    // The vendor voices come first so that a machine which has them keeps using them; the
    // espeak-ng voices are what a plain Debian system offers. Plain "cmn" reads most
    // characters as spelled-out pinyin, so it is deliberately not listed.
    static const QList<KnownVoice> voices{
        {QStringLiteral("Hui"), QStringLiteral("VW Hui"), QStringLiteral("中文柔和女声"), false},
        {QStringLiteral("Lily"), QStringLiteral("VW Lily"), QStringLiteral("中文激励女声"), false},
        {QStringLiteral("Liang"), QStringLiteral("VW Liang"), QStringLiteral("中文柔和男声"), false},
        {QStringLiteral("Sin-Ji"), QStringLiteral("ScanSoft Sin-Ji_Full_22kHz"), QStringLiteral("粤语女声Sin-Ji"), true},
        {QStringLiteral("cmn-latn-pinyin"), QStringLiteral("cmn-latn-pinyin"), QStringLiteral("中文普通话"), false},
        {QStringLiteral("|yue"), QStringLiteral("yue"), QStringLiteral("粤语"), true},
    };
    return voices;
}

const KnownVoice* knownVoiceByDescription(const QString& description)
{
    for (const KnownVoice& v : knownVoices())
        if (v.description == description)
            return &v;
    return nullptr;
}

const KnownVoice* knownVoiceByDisplayName(const QString& displayName)
{
    for (const KnownVoice& v : knownVoices())
        if (v.displayName == displayName)
            return &v;
    return nullptr;
}

QStringList offeredDisplayNames(const QStringList& installedDescriptions)
{
    // Each description is preceded by "|", so a key that starts with "|" matches only the
    // beginning of a description.
    QString listed;
    for (const QString& d : installedDescriptions)
        listed += QLatin1Char('|') + d;
    QStringList names;
    for (const KnownVoice& v : knownVoices())
        if (listed.contains(v.key))
            names.append(v.displayName);
    return names;
}

QString defaultVoiceDescription(const QStringList& installedDescriptions)
{
    for (const char* preferred : {"VW Hui", "VW Lily", "VW Liang", "cmn-latn-pinyin"})
        if (installedDescriptions.contains(QLatin1String(preferred)))
            return QLatin1String(preferred);
    return QString();
}

} // namespace tov
