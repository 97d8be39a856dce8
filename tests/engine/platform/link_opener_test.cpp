/*
 * Checks which addresses may be opened and how the opener program is started. A small script
 * stands in for the system's opener and records its arguments, so the test can compare them with
 * the address passed to Open.
 */
#include "engine/platform/link_opener.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/data_folder.hpp"

namespace {

using engine::LinkOpener;

TEST(LinkOpener, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/store/app", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"market://details?id=x", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nfile:///etc/passwd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkOpener::Allowed(c.url), c.allowed) << c.url;
}

// The opener gets the address as its one argument; nothing in it reaches a shell.
TEST(LinkOpener, StartsTheOpenerWithoutAShell) {
    test::DataFolder dir("opener");
    const std::string script = dir.str() + "/opener.sh";
    const std::string args = dir.str() + "/args.txt";
    const std::string pwned = dir.str() + "/pwned";
    {
        // Each argument goes on its own line, so an address split in two would show as an extra
        // line. The enclosing block closes the file before the script is run.
        std::ofstream s(script);
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << args << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // A raw space would make the address refused, so ${IFS} would part touch from its argument if
    // a shell expanded this.
    const std::string url = "https://example.org/?q=$(touch${IFS}" + pwned + ");touch${IFS}" +
                            pwned + "&x=`touch${IFS}" + pwned + "`";

    engine::SystemLinkOpener opener(script);
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    ASSERT_TRUE(opener.Open(url));
    // The script runs as its own process; without the wait args.txt might not be written yet.
    opener.WaitAll();
    std::ifstream in(args);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(pwned));

    engine::SystemLinkOpener missing(dir.str() + "/no-such-opener");
    EXPECT_FALSE(missing.Open("https://example.org/"));
}

}  // namespace
