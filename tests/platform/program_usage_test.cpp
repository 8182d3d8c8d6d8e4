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

// An argument the program does not know is named; its own options with their
// values and the window system's options are known.
TEST(ProgramUsage, AnArgumentTheProgramDoesNotKnowIsNamed)
{
    const QString self = QStringLiteral("QUVEX_CLIENT");
    const QStringList home{QStringLiteral("--home")};
    auto unknown = [&](QStringList arguments) {
        arguments.prepend(self);
        return qvx::UnknownArgument(arguments, home);
    };
    EXPECT_TRUE(unknown({}).isNull());
    EXPECT_TRUE(unknown({QStringLiteral("--home"), QStringLiteral("run")}).isNull());
    EXPECT_TRUE(unknown({QStringLiteral("--home=run")}).isNull());
    EXPECT_TRUE(unknown({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--style"),
                         QStringLiteral("Fusion"), QStringLiteral("-reverse")})
                    .isNull());
    EXPECT_EQ(unknown({QStringLiteral("--hom"), QStringLiteral("run")}), QStringLiteral("--hom"));
    EXPECT_EQ(unknown({QStringLiteral("--home"), QStringLiteral("run"), QStringLiteral("--verbose")}),
              QStringLiteral("--verbose"));
    EXPECT_EQ(unknown({QStringLiteral("run")}), QStringLiteral("run"));
    EXPECT_EQ(unknown({QStringLiteral("--server=x")}), QStringLiteral("--server=x"));
    // An option without its value.
    EXPECT_EQ(unknown({QStringLiteral("--home")}), QStringLiteral("--home"));
    EXPECT_EQ(unknown({QStringLiteral("--"), QStringLiteral("run")}), QStringLiteral("run"));
}
