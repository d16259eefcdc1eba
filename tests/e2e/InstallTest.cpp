#include "Shell.h"

#include "engine/Application.h"
#include "engine/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The build installed by `cmake --install` into a fresh prefix that is then moved, so nothing may depend
// on where the game was built or installed.
fs::path InstallAndMove(const TempFolder& folder) {
    const fs::path installed = folder.Path() / "installed", moved = folder.Path() / "moved";
    const ShellResult install =
        Shell(std::string(PATHKEEP_CMAKE) + " --install " + Quoted(PATHKEEP_BUILD_DIR) + " --prefix " +
              Quoted(installed) + " 2>&1");
    EXPECT_EQ(install.status, 0) << install.output;
    fs::rename(installed, moved);
    return moved;
}

// The only file of a folder with that extension.
fs::path OnlyFile(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension) found.push_back(entry.path());
    EXPECT_EQ(found.size(), 1u) << folder;
    return found.empty() ? fs::path() : found.front();
}

// Width and height from a PNG's header, or zeros when the file is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
    std::array<unsigned char, 24> header{};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(header.data()), header.size());
    if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    auto word = [&](size_t at) {
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 | uint32_t{header[at + 2]} << 8 |
               header[at + 3];
    };
    return {word(16), word(20)};
}

} // namespace

TEST(InstallTest, AMovedInstallWinsLevel000FromAnotherFolderWithItsOwnAssetsAndFont) {
    TempFolder folder;
    const fs::path prefix = InstallAndMove(folder);
    const std::string game = Quoted(prefix / PATHKEEP_INSTALL_BINDIR / "pathkeep");
    EXPECT_EQ(Shell(game + " --version").output,
              "pathkeep " + std::string(Engine::Application::Version()) + "\n");

    // Started from an unrelated folder with no --assets, as a menu entry starts it; the script draws
    // frames (its screenshot), so the font and the art are read too.
    fs::create_directories(folder.Path() / "elsewhere");
    const std::string script = std::string(PATHKEEP_SOURCE_DIR) + "/tests/e2e/scripts/win-000.txt";
    const ShellResult run = Shell("cd " + Quoted(folder.Path() / "elsewhere") + " && " + game +
                                  " --headless --level 000 --script " + Quoted(script) +
                                  " --data-dir data --trace-events trace.jsonl 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(TempFolder::Read(folder.Path() / "elsewhere" / "trace.jsonl")
                  .find(R"("event":"FinishedLevel","winResult":true})"),
              std::string::npos);

    // The font is the asset folder's own copy, not the machine's: without it, text is missing.
    const fs::path font = prefix / "share" / "pathkeep" / "Fonts" / "DejaVuSans.ttf";
    ASSERT_TRUE(fs::is_regular_file(font));
    fs::remove(font);
    const ShellResult fontless =
        Shell(game + " --headless --ticks 5 --screenshot " + Quoted(folder.Path() / "map.png") +
              " --data-dir " + Quoted(folder.Path() / "data") + " 2>&1");
    EXPECT_NE(fontless.output.find("cannot open the font " + font.string()), std::string::npos)
        << fontless.output;
}

TEST(InstallTest, TheMenuEntryItsIconsTheMetadataAndTheManualPageAreInstalledAndValid) {
    TempFolder folder;
    const fs::path share = InstallAndMove(folder) / "share";

    const fs::path desktop = OnlyFile(share / "applications", ".desktop");
    const ShellResult validDesktop = Shell("desktop-file-validate " + Quoted(desktop) + " 2>&1");
    EXPECT_EQ(validDesktop.status, 0) << validDesktop.output;
    EXPECT_EQ(validDesktop.output, "");
    const std::string entry = TempFolder::Read(desktop);
    EXPECT_NE(entry.find("\nExec=pathkeep\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nCategories=Game;StrategyGame;\n"), std::string::npos) << entry;

    const fs::path metainfo = OnlyFile(share / "metainfo", ".xml");
    const ShellResult validMetainfo = Shell("appstreamcli validate --no-net " + Quoted(metainfo) + " 2>&1");
    EXPECT_EQ(validMetainfo.status, 0) << validMetainfo.output;
    EXPECT_NE(
        TempFolder::Read(metainfo).find("<launchable type=\"desktop-id\">" + desktop.filename().string()),
        std::string::npos);

    // Every icon is named as the menu entry asks and has the size its folder says.
    const std::string icon = "\nIcon=" + desktop.stem().string() + "\n";
    EXPECT_NE(entry.find(icon), std::string::npos) << entry;
    const fs::path hicolor = share / "icons" / "hicolor";
    EXPECT_EQ(
        TempFolder::Read(hicolor / "scalable" / "apps" / (desktop.stem().string() + ".svg")).rfind("<svg", 0),
        0u);
    for (uint32_t size : {64u, 128u, 256u}) {
        const std::string folderName = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(hicolor / folderName / "apps" / (desktop.stem().string() + ".png")),
                  std::make_pair(size, size))
            << folderName;
    }

    const ShellResult manual = Shell("gzip -dc " + Quoted(share / "man" / "man6" / "pathkeep.6.gz"));
    EXPECT_EQ(manual.status, 0);
    EXPECT_EQ(manual.output.rfind(".TH PATHKEEP 6", 0), 0u);
}
