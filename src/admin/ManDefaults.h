// The default texts of the nine record sections of a new employee: the
// globals ManJob … ManPayNote and the keys of section [Man] in config.ini.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct ManDefault {
    QString label;     // "工作简历"
    QString control;   // "txtJob"
    QString key;       // the config.ini key, "Job"
    QString* global;   // ManJob
};
// the nine sections in the window's order
const std::vector<ManDefault>& ManDefaults();

// writes the nine texts (in the sections' order) to [Man] of config.ini in
// one write of the whole file, reads them back and, when they came back,
// sets the globals. The reason of a failure otherwise, with nothing changed
// in the run; a missing config.ini is told as its path and "文件错误或丢失"
// before anything is written (missingFile true then).
struct ManSaveFailure {
    QString reason;
    bool missingFile = false;
};
std::optional<ManSaveFailure> SaveManDefaults(const QStringList& texts);
