// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scratch files for the checks: one temporary folder per process (in memory under /dev/shm when it
// can be had, so a fuzzer's many executions cost no disk writes), removed when the process ends.

#include <QByteArray>
#include <QString>

#include <string_view>

namespace zellwerk::fuzzchecks {

// A path in the scratch folder.
QString scratchPath(const char* name);

// Replaces the file at path with data; false when it could not be written.
bool writeBytes(const QString& path, std::string_view data);
// The file's bytes; empty when it cannot be read.
QByteArray readBytes(const QString& path);

}  // namespace zellwerk::fuzzchecks
