/*
 * Builds small script and text files for the tests and turns them back into readable lines. Raw
 * entries go through the container writer, and sources go through the scenario compiler under one
 * fixed file name. The decoding helpers feed the result to the same readers the tests examine and
 * format it with the dumper. Failures become exceptions, except in Errors, which returns them.
 */
#include "engine/ScriptFixtures.h"

#include <sstream>
#include <stdexcept>

#include "engine/script/compiler/ContainerWriter.h"
#include "engine/script/compiler/ScriptDumper.h"
#include "engine/script/decoder/BinReader.h"
#include "engine/script/decoder/TextTableReader.h"

using namespace Tellmark;

ScriptFixtures::Bytes ScriptFixtures::ScriptFile(const std::vector<Bytes>& entries, int32_t version,
                                                 int32_t minutes) {
    // Magic and marker come from the reader's own constants, so changing those changes the files
    // with them.
    return Tools::ContainerWriter::Write(Decoder::Sk2::BinReader::magic,
                                         Decoder::Sk2::BinReader::tableEnd, version, minutes,
                                         entries);
}

ScriptFixtures::Bytes ScriptFixtures::TextFile(const std::vector<Bytes>& entries) {
    return Tools::ContainerWriter::Write(Decoder::TextTableReader::magic,
                                         Decoder::TextTableReader::tableEnd, 1, 0, entries);
}

Tools::CompiledScenario ScriptFixtures::Compile(std::string_view source) {
    Tools::ScenarioCompiler compiler;
    compiler.AddSource("test.sks", source);
    auto result = compiler.Compile();
    // All errors are joined before throwing, so one failed test shows every one of them.
    if (!result) {
        std::string all;
        for (const auto& e : compiler.Errors())
            all += e.ToString() + "\n";
        throw std::runtime_error("source does not compile:\n" + all);
    }
    return std::move(*result);
}

std::vector<std::string> ScriptFixtures::Errors(std::string_view source) {
    Tools::ScenarioCompiler compiler;
    compiler.AddSource("test.sks", source);
    std::vector<std::string> errors;
    // A source that compiles gives an empty list, so a caller expecting errors has to check for
    // that.
    if (compiler.Compile()) return errors;
    for (const auto& e : compiler.Errors())
        errors.push_back(e.ToString());
    return errors;
}

std::vector<std::string> ScriptFixtures::DecodeBody(const Bytes& body) {
    Decoder::Sk2::BinReader reader;
    if (!reader.Ready(ScriptFile({body}))) throw std::runtime_error("container rejected");
    Tools::ScriptDumper dumper;
    std::string out;
    dumper.DumpScript(reader, out);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // Lines without the two-space indent are headings and are skipped, except errors, which
        // are kept up to the colon.
        if (line.rfind("  ", 0) != 0) {
            if (line.rfind("error", 0) == 0) lines.push_back(line.substr(0, line.find(':')));
            continue;
        }
        // "  <offset> <opcode and arguments>"
        lines.push_back(line.substr(line.find(' ', 2) + 1));
    }
    return lines;
}

std::string ScriptFixtures::Dump(const Tools::CompiledScenario& scenario) {
    Decoder::Sk2::BinReader reader;
    Decoder::TextTableReader texts;
    if (!reader.Ready(scenario.script) || !texts.Ready(scenario.text, scenario.charTable)) {
        throw std::runtime_error("compiled files rejected");
    }
    Tools::ScriptDumper dumper;
    // The scenario is const, so its lists are copied before they are handed over.
    Tools::ScriptDumper::Lists lists = scenario.lists;
    dumper.SetLists(std::move(lists));
    // The dumper gets a pointer, so texts must stay alive until the dump is done.
    dumper.SetTexts(&texts);
    std::string out;
    dumper.DumpScript(reader, out);
    Tools::ScriptDumper::DumpTexts(texts, out);
    return out;
}
