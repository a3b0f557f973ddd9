#pragma once
// JSON records by field name.
//
// A record is a plain struct with a free Describe function beside it that names its fields:
//
//   struct PlayerData { float MaxHealth = 300; bool flag = false; OrderedMap<BoosterType, int> boosters; };
//   template <class V> void Describe(PlayerData& r, V& v) {
//       v("MaxHealth", r.MaxHealth);
//       v("flag", r.flag);
//       v("currentBoosters", r.boosters);
//       v.WriteOnly("IsUpgradesOn", r.IsUpgradesOn());   // written, never read back
//   }
//   std::string text = JsonRecords::Write(record);     // {"MaxHealth":300.0,"flag":false,...}
//   PlayerData fresh;                                   // read into a fresh record: missing members
//   bool ok = JsonRecords::Read(text, fresh);           // keep its defaults
//
// Cost: this header and the record headers need only <nlohmann/json_fwd.hpp>. The templates reach
// the library through JsonNode, whose single .cpp holds json.hpp, so a file that reads or writes
// records compiles as fast as any other. Callers that hold a parsed nlohmann::ordered_json include
// json.hpp themselves and use ReadValue / WriteValue. V::IsReading / V::IsWriting tell a Describe
// which way it runs, should it need to.
//
// Field types: bool; integers (to 64-bit signed); float, double; enums (as numbers); std::string;
// std::vector of any of these; std::map and OrderedMap keyed by std::string, integers or enums with
// an EnumNames specialisation (member names are the value names, e.g. {"Machinegun":0}); records.
//
// Text form: members in Describe order, maps in iteration order (OrderedMap keeps insertion order).
// A float is written as the shortest text that reads back as the same 32-bit float: 0.3f is 0.3,
// 300.0f is 300.0 (whole floats keep the ".0" so the text still says float); NaN and infinities
// are written as null, which reads back as "absent". Invalid UTF-8 in strings is written as U+FFFD.
// Callers that dump an nlohmann value themselves use JsonDocument::Dump: the library's own dump()
// prints some floats with 17 digits.
//
// Reading (rules in JsonReader.h) never throws. It returns false, leaving the target untouched, only
// when the text is not JSON or its top level has the wrong kind (an array for a record, an object for
// a list). Members of the wrong kind keep their current value and the read still succeeds; pass a
// JsonReadReport to hear about them and about unknown members.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/json/EnumNames.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/json/OrderedMap.h"

namespace lf {

class JsonRecords {
public:
    // Compact text when indent < 0 (the stored form), else pretty-printed.
    template <class T>
    static std::string Write(const T& value, int indent = -1) {
        JsonDocument doc;
        JsonWriter::WriteValue(value, doc.Root());
        return doc.Dump(indent);
    }

    template <class T>
    static bool Read(std::string_view text, T& value, JsonReadReport* report = nullptr) {
        JsonDocument doc;
        if (!doc.Parse(text)) return false;
        return JsonReader::ReadRoot(doc.Root(), value, report);
    }

    // A JSON array of records, enums or numbers. The list is replaced on success.
    template <class T>
    static bool ReadList(std::string_view text, std::vector<T>& list, JsonReadReport* report = nullptr) {
        return Read(text, list, report);
    }

    template <class T>
    static bool ReadValue(const nlohmann::ordered_json& json, T& value, JsonReadReport* report = nullptr) {
        return JsonReader::ReadRoot(JsonNode::ForReading(json), value, report);
    }

    // Replaces whatever `out` held.
    template <class T>
    static void WriteValue(const T& value, nlohmann::ordered_json& out) {
        JsonWriter::WriteValue(value, JsonNode(out));
    }
};

}  // namespace lf
