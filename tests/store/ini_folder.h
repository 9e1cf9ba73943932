#pragma once

#include "store/ini_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov::test {

// A fresh folder per test, where files are laid as the old program left them.
class IniFolder : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    IniFile ini(const QString& name) const
    {
        IniFile ini;
        ini.setPath(path(name));
        return ini;
    }

    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray bytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};

} // namespace tov::test
