// Any bytes as an input script: it parses or fails with a line's error, and carrying out what parsed
// fails only with a script error, without undefined behaviour in its numbers.
#include "engine/InputScript.h"
#include "engine/World.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine::World world;
    try {
        auto script =
            Engine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
        for (int tick = 0; tick < 200 && script.BeforeTick(); ++tick) {
        }
    } catch (const Engine::ScriptError&) {
    }
    return 0;
}
