/*
 * Runs the registered QtTest classes one after another under a single QApplication and returns 0
 * only if at least one ran and none failed.
 */
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/settings/test_registry.h"

// tests_settings [Class] [QtTest options]: runs every registered class, or
// only the one named first.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
  std::vector<char*> args(argv, argv + argc);
  // The class name is taken out because qExec would read it as the name of a test function.
  if (only) args.erase(args.begin() + 1);
  int failures = 0, ran = 0;
  for (const auto& test : nurariko::testing::RegisteredTests()) {
    if (only && test.name != only) continue;
    auto object = test.make();
    failures += QTest::qExec(object.get(), int(args.size()), args.data());
    ++ran;
  }
  if (ran == 0) {
    std::fprintf(stderr, "no test class named %s\n", only ? only : "(any)");
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
