#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary program folder laid out by the installer, with the program
// pointed at it. Open() also runs the start-up steps that fix the paths,
// open both connections and load the settings.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;
    QString mainDatabase() const;
    // Opens both connections and loads the settings, as start-up does.
    void open();
    void close();

private:
    QTemporaryDir dir_;
};
