#include <QApplication>
#include <QTest>

#include "tests/settings/test_registry.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  int failures = 0;
  for (const auto& make : nurariko::testing::TestFactories()) {
    auto test = make();
    failures += QTest::qExec(test.get(), argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
