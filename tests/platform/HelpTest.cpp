// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBrowser>
#include <string>

#include "Application.h"
#include "HelpWindow.h"
#include "TempFolder.h"
#include "TestPlatform.h"
#include "Widgets.h"

namespace {

class HelpTest : public ::testing::Test {
 protected:
  TempFolder folder;
  TestPlatform test;
};

// The topic sits far down the document, so only a window that has really
// gone to the anchor shows it.
TEST_F(HelpTest, OpensTheDocumentAtTheContextAnchor) {
  std::string html = "<html><body><h1>Contents</h1>";
  for (int line = 0; line < 200; ++line) html += "<p>filler</p>";
  html += "<h2><a name=\"context-1\"></a>遊び方</h2><p>打つ</p>";
  for (int line = 0; line < 200; ++line) html += "<p>filler</p>";
  html += "</body></html>";
  folder.write("Help/brellik.htm", html);
  test.application.setHelpFile("help\\Brellik.htm");

  EXPECT_TRUE(test.application.HelpContext(1));
  const platform::HelpWindow* const help = platform::helpWindowOf(test.application);
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->documentText().contains(QStringLiteral("遊び方")));
  const auto* const browser = help->findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  EXPECT_GT(browser->verticalScrollBar()->value(), 0);
}

TEST_F(HelpTest, EmptyHelpFileNameDoesNothing) {
  test.application.setHelpFile("");
  EXPECT_FALSE(test.application.HelpContext(1));
  EXPECT_EQ(platform::helpWindowOf(test.application), nullptr);
}

TEST_F(HelpTest, MissingHelpFileSaysSo) {
  test.application.setHelpFile("Brellik.hlp");
  EXPECT_FALSE(test.application.HelpContext(1));
  ASSERT_NE(platform::helpWindowOf(test.application), nullptr);
  EXPECT_TRUE(platform::helpWindowOf(test.application)
                  ->documentText()
                  .contains(QStringLiteral("Brellik.hlp")));
}

}  // namespace
