/*
 * Parses answers into a JSON tree and reads members out of it so that a wrong type looks the same
 * as a missing member. The typed readers fetch through Member and test the type before they take
 * the value, which keeps the library from throwing on it. Returned pointers lead into the tree and
 * are valid only while it lives unchanged.
 */
#include "query/json_reading.h"

#include "query/title_text.h"

#include <charconv>
#include <climits>
#include <cstdint>

namespace query {
namespace {

// Not derived from the library's exception type, so it reaches its own handler and error text.
struct TooDeep {};

}  // namespace

std::optional<Json> ParseAnswer(std::string_view text, std::string& error) {
    try {
        // Throwing from the callback stops the parser at once, before the deeper rest is built;
        // returning true keeps the value.
        return Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxJsonDepth)
                throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        error = "nested too deep";
    } catch (const Json::exception&) {
        error = "not JSON";
    }
    return std::nullopt;
}

const Json* Member(const Json& value, const char* key) {
    if (!value.is_object())
        return nullptr;
    auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

const std::string* StringMember(const Json& value, const char* key) {
    const Json* member = Member(value, key);
    return member && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

std::string TextMember(const Json& value, const char* key) {
    const Json* member = Member(value, key);
    if (!member)
        return {};
    if (member->is_string())
        return ShownText(member->get_ref<const std::string&>());
    std::string joined;
    if (member->is_array())
        for (const Json& part : *member)
            if (part.is_string()) {
                // Testing the joined text rather than the position avoids stray commas: ["A", 3,
                // "B"] gives "A, B" and ["", "B"] gives "B".
                if (!joined.empty())
                    joined += ", ";
                joined += part.get_ref<const std::string&>();
            }
    return ShownText(joined);
}

int SizeMember(const Json& value, const char* key) {
    const Json* member = Member(value, key);
    if (!member)
        return 0;
    if (member->is_number_integer()) {
        // An unsigned number too large for 64 signed bits turns negative here and so also ends as
        // 0.
        std::int64_t size = member->get<std::int64_t>();
        return size >= 0 && size <= INT_MAX ? static_cast<int>(size) : 0;
    }
    if (!member->is_string())
        return 0;
    const std::string& text = member->get_ref<const std::string&>();
    int size = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The whole string must be used up: "123" gives 123, while "123 KB", "-5", "" and "2147483648"
    // give 0.
    return failure == std::errc() && end == text.data() + text.size() && size >= 0 ? size : 0;
}

bool IsTrue(const Json* value) {
    return value && ((value->is_boolean() && value->get<bool>()) || (value->is_string() && *value == "true"));
}

}  // namespace query
