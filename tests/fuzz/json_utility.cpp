// Fuzzes the record reader of stored settings (the hint state's form): any text read into a
// record, then written and read back.
#include "FuzzInput.h"

#include "engine/core/Describe.h"
#include "engine/data/JsonUtility.h"

#include <vector>

namespace {

struct Entry {
    std::string name;
    int count = 0;
    float weight = 0.0f;
    bool done = false;

    using Self = Entry;
    static void describe(engine::Describe<Entry>& d) {
        d.field(ENGINE_MEMBER(name));
        d.field(ENGINE_MEMBER(count));
        d.field(ENGINE_MEMBER(weight));
        d.field(ENGINE_MEMBER(done));
    }
};

struct Record {
    std::vector<Entry> entries;
    std::vector<int> numbers;
    Entry main;

    using Self = Record;
    static void describe(engine::Describe<Record>& d) {
        d.field(ENGINE_MEMBER(entries));
        d.field(ENGINE_MEMBER(numbers));
        d.field(ENGINE_MEMBER(main));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    Record record;
    engine::JsonUtility::fromJsonOverwrite(fuzz::text(data, size), record);
    const std::string text = engine::JsonUtility::toJson(record);
    Record again = engine::JsonUtility::fromJson<Record>(text);
    if (engine::JsonUtility::toJson(again) != text) __builtin_trap(); // a record reads back as is
    return 0;
}
