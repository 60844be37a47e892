#include "runtime/saves/map_file.h"

#include <zlib.h>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

// A file is the header, then the map as CBOR, then the CRC-32 of both as eight hexadecimal digits.

namespace vm {
namespace {

using Json = nlohmann::json;

constexpr std::string_view header = "VMAP1\n";  // the digit is the version of this format
constexpr std::size_t checksum_size = 8;

// What the files would be had the disk not refused a change; none for a file that should be gone. The story reads its
// saves back at every hand-over, and would otherwise go on from stale ones.
struct RefusedChanges {
    std::map<std::string, std::optional<ValueMap>, std::less<>> by_path;
};

auto& refused_changes() { return game().state<RefusedChanges>().by_path; }

std::string checksum_of(std::string_view bytes) {
    return fmt::format("{:08x}", crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

Json json_of(const Value& value) {
    if (value.is_number()) return value.number();
    if (value.is_text()) return value.text();
    if (value.is_list()) return value.list();
    return nullptr;
}

std::optional<Value> value_of(const Json& json) {
    if (json.is_null()) return Value();
    if (json.is_number()) return Value(json.get<double>());
    if (json.is_string()) return Value(json.get<std::string>());
    if (json.is_array() && std::all_of(json.begin(), json.end(), std::mem_fn(&Json::is_number))) {
        return Value(json.get<Value::List>());
    }
    return std::nullopt;
}

void set_aside(std::string_view path) {
    const std::string kept = fmt::format("{}{}", path, damaged_suffix);
    debug_log("ERROR: Save file {} is damaged; keeping it as {}", path, kept);
    if (const std::error_code error = game().files.rename(path, kept)) {
        debug_log("ERROR: Could not rename {}: {}", path, error.message());
    }
}

}  // namespace

std::string encode_map(const ValueMap& map) {
    Json json = Json::object();
    for (const auto& [key, value] : map) json[key] = json_of(value);

    std::string bytes(header);
    Json::to_cbor(json, bytes);
    return bytes + checksum_of(bytes);
}

std::optional<ValueMap> decode_map(std::string_view bytes) {
    if (bytes.size() < header.size() + checksum_size || !bytes.starts_with(header)) return std::nullopt;
    const std::string_view checked = bytes.substr(0, bytes.size() - checksum_size);
    if (!bytes.ends_with(checksum_of(checked))) return std::nullopt;

    const Json json = Json::from_cbor(checked.substr(header.size()), /*strict=*/true, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;

    ValueMap map;
    for (const auto& entry : json.items()) {
        std::optional<Value> value = value_of(entry.value());
        if (!value) return std::nullopt;
        map.emplace(entry.key(), std::move(*value));
    }
    return map;
}

void map_save_encrypted(const ValueMap& map, std::string_view path) {
    refused_changes().erase(std::string(path));
    if (const std::error_code error = game().files.write(path, encode_map(map))) {
        refused_changes().emplace(path, map);
        debug_log("ERROR: Could not save {}: {}", path, error.message());
    }
}

bool map_exists(std::string_view path) {
    const auto refused = refused_changes().find(path);
    return refused == refused_changes().end() ? game().files.exists(path) : refused->second.has_value();
}

std::optional<ValueMap> map_load_encrypted(std::string_view path) {
    if (const auto refused = refused_changes().find(path); refused != refused_changes().end()) return refused->second;
    if (!game().files.exists(path)) return std::nullopt;

    std::optional<ValueMap> map = decode_map(game().files.read(path).value_or(""));
    if (!map) set_aside(path);
    return map;
}

void map_delete(std::string_view path) {
    refused_changes().erase(std::string(path));
    if (const std::error_code error = game().files.remove(path)) {
        refused_changes().emplace(path, std::nullopt);
        debug_log("ERROR: Could not delete {}: {}", path, error.message());
    }
}

}  // namespace vm
