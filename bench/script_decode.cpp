// Decoding speed of the scenario script: a generated script of 200,000 messages is turned into
// command objects by the player's reader and command buffer, and all its texts are read back from
// the text table. Reports opcodes and text characters per second, and the allocations made per
// command and per text.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "engine/script/ScriptCommandBuffer.h"
#include "engine/script/compiler/ScenarioCompiler.h"
#include "engine/script/decoder/BinReader.h"
#include "engine/script/decoder/TextTableReader.h"
#include "platform/core/Utf16.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kMessages = 200000;

struct Scenario {
    Tellmark::Tools::CompiledScenario compiled;
    int64_t characters = 0;
};

// A story-like script: a speaker, a voice and a text per message, a new label every 1,000
// messages, and pictures, portraits and waits in between.
const Scenario& Generated() {
    static const Scenario scenario = [] {
        // Kana and common kanji, so that most characters take two bytes in the text table.
        std::u32string alphabet;
        for (char32_t c = U'ぁ'; c <= U'ゖ'; ++c)
            alphabet += c;
        for (char32_t c = U'ァ'; c <= U'ヺ'; ++c)
            alphabet += c;
        for (char32_t c = 0x4E00; c < 0x4E00 + 1500; ++c)
            alphabet += c;
        alphabet += U"、。！？「」";
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        std::string source;
        for (int i = 0; i < kMessages; ++i) {
            if (i % 1000 == 0) source += "*scene_" + std::to_string(i / 1000) + "\n";
            if (i % 50 == 0) source += "bg bg_" + std::to_string(i / 50 % 40) + " frame=30\n";
            if (i % 200 == 0) {
                source += "cast B0" + std::to_string(i / 200 % 6) + "_12A1 face=3 pos=-200,0\n";
            }
            source += "[speaker" + std::to_string(i % 8) + "] voice=" + std::to_string(i % 8) +
                      "," + std::to_string(i % 3000) + " \"";
            const uint32_t length = 12 + next() % 30;
            for (uint32_t k = 0; k < length; ++k) {
                platform::Utf16::AppendCodePoint(source, alphabet[next() % alphabet.size()]);
            }
            if (i % 10 == 0) source += "\\n続き";
            source += "\"\n";
            if (i % 50 == 49) source += "wait 20\n";
        }
        Tellmark::Tools::ScenarioCompiler compiler;
        compiler.AddSource("generated.sks", source);
        auto compiled = compiler.Compile();
        if (!compiled) throw std::runtime_error(compiler.Errors().front().ToString());
        Scenario s{std::move(*compiled), 0};
        for (const auto& text : s.compiled.texts) {
            s.characters += static_cast<int64_t>(platform::Utf16::Length(text));
        }
        return s;
    }();
    return scenario;
}

void BM_DecodeCommands(benchmark::State& state) {
    const Scenario& s = Generated();
    Tellmark::Decoder::Sk2::BinReader reader;
    if (!reader.Ready(s.compiled.script)) state.SkipWithError("script rejected");
    ScriptCommandBuffer buffer([&reader] { return reader.Next(); });
    reader.Receiver = &buffer;

    int64_t commands = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        reader.ResetPosition();
        buffer.Clear();
        const int64_t before = AllocationCounter::Count();
        while (true) {
            const auto command = buffer.Fetch();
            if (command->Type() == ScriptCommandBuffer::CommandType::None) break;
            ++commands;
            buffer.Consume();
        }
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["opcodes"] = benchmark::Counter(
        static_cast<double>(s.compiled.opcodeCount) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
    state.counters["commands"] =
        benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
    // One per command is the command object itself; the final None adds one per pass.
    state.counters["allocs_per_command"] =
        static_cast<double>(allocations) / static_cast<double>(commands);
}
BENCHMARK(BM_DecodeCommands)->Unit(benchmark::kMillisecond);

void BM_ReadTexts(benchmark::State& state) {
    const Scenario& s = Generated();
    Tellmark::Decoder::TextTableReader table;
    if (!table.Ready(s.compiled.text, s.compiled.charTable)) state.SkipWithError("texts rejected");
    int64_t bytes = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = AllocationCounter::Count();
        for (int32_t id = 1; id <= table.Length(); ++id) {
            const auto text = table.GetText(id);
            bytes += static_cast<int64_t>(text->size());
            benchmark::DoNotOptimize(text->data());
        }
        allocations += AllocationCounter::Count() - before;
    }
    const double passes = static_cast<double>(state.iterations());
    state.counters["chars"] =
        benchmark::Counter(static_cast<double>(s.characters) * passes, benchmark::Counter::kIsRate);
    state.counters["texts"] = benchmark::Counter(static_cast<double>(table.Length()) * passes,
                                                 benchmark::Counter::kIsRate);
    state.counters["allocs_per_text"] =
        static_cast<double>(allocations) / (static_cast<double>(table.Length()) * passes);
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_ReadTexts)->Unit(benchmark::kMillisecond);

}  // namespace
