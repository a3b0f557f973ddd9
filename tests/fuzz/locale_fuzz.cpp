// The locale reader on any text: a table it accepts holds texts only, and the same table written
// as a locale file reads back whole.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/json/JsonDocument.h"
#include "platform/sdk/LocaleTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lf::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lf;
    using namespace lf::fuzz;
    LocaleTable table;
    if (!table.LoadText(std::string(Text(data, size)), "fuzz input")) {
        Require(table.Size() == 0, "a refused locale file left texts behind");
        return 0;
    }
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    for (const auto& [key, message] : table.Messages()) {
        std::string got;
        Require(table.TryGet(key, got) && got == message, "a text is not found under its own key", key);
        file[key] = message;
    }
    LocaleTable again;
    const std::string written = JsonDocument::Dump(file);
    Require(again.LoadText(written, "written"), "the table written out does not read back", written);
    Require(again.Messages() == table.Messages(), "the table written out reads back different", written);
    return 0;
}
