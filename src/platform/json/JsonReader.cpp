/*
 * Tracks which members of an object were asked for and turns the current position into report
 * paths. Describe's calls claim members, and ReportUnclaimed must run after them. Nested readers
 * share one Context, so paths start at the root.
 */
#include "platform/json/JsonReader.h"

namespace lf {

JsonReader::JsonReader(JsonNode object, Context& ctx) : object(object), ctx(ctx) {
    // Without a report `claimed` stays empty, which turns off both marking and reporting.
    if (ctx.report) claimed.assign(object.Size(), false);
}

std::size_t JsonReader::Claim(std::string_view name) {
    const std::size_t i = object.FindMember(name);
    if (i != JsonNode::NotFound && !claimed.empty()) claimed[i] = true;
    return i;
}

void JsonReader::ReportUnclaimed() {
    for (std::size_t i = 0; i < claimed.size(); ++i)
        if (!claimed[i]) ctx.NoteUnknown(object.MemberName(i));
}

void JsonReader::Context::NoteUnknown(std::string_view name) {
    if (!report) return;
    // An unknown member has no PathScope, so its name is pushed just for this text.
    path.push_back({name, JsonNode::NotFound});
    report->UnknownMembers.push_back(PathText());
    path.pop_back();
}

void JsonReader::Context::NoteInvalid() {
    if (report) report->InvalidMembers.push_back(PathText());
}

std::string JsonReader::Context::PathText() const {
    std::string text;
    // A dot goes only between names: a root list gives "[2].health".
    for (const Segment& s : path) {
        if (s.index != JsonNode::NotFound) {
            text += '[';
            text += std::to_string(s.index);
            text += ']';
        } else {
            if (!text.empty()) text += '.';
            text += s.name;
        }
    }
    return text;
}

}  // namespace lf
