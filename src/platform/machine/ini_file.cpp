#include "platform/machine/ini_file.h"

// Compiled in here, as the ready-made library would bring all of ICU with it.
#define SI_IMPLEMENTATION
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <fmt/format.h>

namespace vm {

double ini_read_number(const Files& files, const IniEntry& entry, double absent) {
    CSimpleIniA ini;
    ini.LoadData(files.read(entry.file, data_bytes::list).value_or(""));
    return ini.GetDoubleValue(entry.section.c_str(), entry.key.c_str(), absent);
}

std::error_code ini_write_number(Files& files, const IniEntry& entry, double value) {
    CSimpleIniA ini;
    ini.LoadData(files.read(entry.file, data_bytes::list).value_or(""));
    ini.SetValue(entry.section.c_str(), entry.key.c_str(), fmt::to_string(value).c_str());
    std::string text;
    ini.Save(text);
    return files.write(entry.file, text);
}

}  // namespace vm
