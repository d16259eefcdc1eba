#pragma once

#include "engine/Assets.h"

#include "engine/TempFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// A copy of the shipped content to change, made the asset root: the data files are copied, the art and
// sounds linked. Its folder is the test's temporary folder.
class ContentCopy final {
public:
    ContentCopy() {
        const std::filesystem::path shipped = PATHKEEP_TEST_ASSET_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            if (name == "Configs" || name == "Roads" || name == "Maps")
                std::filesystem::copy(entry.path(), folder.Path() / name,
                                      std::filesystem::copy_options::recursive);
            else
                std::filesystem::create_symlink(entry.path(), folder.Path() / name);
        }
        Engine::Assets::SetRoot(folder.Path());
    }
    ~ContentCopy() { Engine::Assets::SetRoot(PATHKEEP_TEST_ASSET_DIR); }

    nlohmann::json Read(const std::string& file) const {
        std::ifstream in(folder.Path() / (file + ".json"));
        return nlohmann::json::parse(in);
    }
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) const {
        nlohmann::json json = Read(file);
        change(json);
        folder.Write(file + ".json", json.dump(2));
    }

    TempFolder folder;
};
