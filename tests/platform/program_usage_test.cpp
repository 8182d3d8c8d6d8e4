// Which arguments ask a program for its usage.

#include "platform/ProgramUsage.h"

#include <gtest/gtest.h>

TEST(ProgramUsage, OnlyAHelpOptionAsksForTheUsage)
{
    const QString self = QStringLiteral("QUVEX_CLIENT");
    for (const char *ask : {"-h", "--help", "-?"})
        EXPECT_TRUE(qvx::AsksForUsage(QStringList{self, QStringLiteral("--home"), QStringLiteral("run"),
                                                  QString::fromLatin1(ask)}))
            << ask;
    EXPECT_FALSE(qvx::AsksForUsage(QStringList{self}));
    EXPECT_FALSE(qvx::AsksForUsage(QStringList{self, QStringLiteral("--home"), QStringLiteral("run")}));
    EXPECT_FALSE(qvx::AsksForUsage(QStringList{self, QStringLiteral("--"), QStringLiteral("--help")}));
    EXPECT_FALSE(qvx::AsksForUsage(QStringList{QStringLiteral("--help")})); // the program's own name
}
