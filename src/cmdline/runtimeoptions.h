#pragma once
// The run-time options the settings file depends on, as plain values.
// Only the fields the settings code reads are here until the program's
// option table fills them from the command line.

#include <QString>

struct TRunTimeOptions
{
    bool NoLoad = false;     // --noload: the settings file is not read
    bool NoSave = false;     // --nosave: the settings file is not written
    bool Reset = false;      // --reset: default parameters over the loaded ones
    bool HasIniFile = false; // -i / --inifile given
    QString IniFile;         // its value
};
