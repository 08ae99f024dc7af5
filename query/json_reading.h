#pragma once
// Reading JSON answers from strangers with nlohmann-json: depth-limited
// parsing and members that count as missing when they have the wrong type.
// The searches' own header.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace query {

using Json = nlohmann::json;

// Real answers nest four levels deep; a deeper one is not an answer.
constexpr int kMaxJsonDepth = 32;

// The parsed answer; nullopt with error "not JSON" or "nested too deep".
std::optional<Json> ParseAnswer(std::string_view text, std::string& error);

// The member key of an object, or nullptr (also when value is no object).
const Json* Member(const Json& value, const char* key);

const std::string* StringMember(const Json& value, const char* key);

// A text field that may be a string or a list of strings (joined by ", "),
// made fit to show (ShownText); anything else counts as missing.
std::string TextMember(const Json& value, const char* key);

// A size in bytes, given as a number or as a string of digits; 0 when missing
// or beyond what a record's length holds (0..2147483647).
int SizeMember(const Json& value, const char* key);

// true, or the string "true".
bool IsTrue(const Json* value);

}  // namespace query
