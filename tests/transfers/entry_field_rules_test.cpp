// The counterparty fields both entries share, each one rule whichever way a
// value comes: the name, the real-name number, the account, the same bank.
#include "core/EntryFieldRules.h"
#include "core/TextUtils.h"
#include "transfers/TransferRules.h"

#include <gtest/gtest.h>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

} // namespace

TEST(EntryFieldRules, ANameKeepsItsBytesHoldsNoControlCharacterAndIsKoreanWhereAsked)
{
    const struct
    {
        const char *name;
        bool koreanOnly;
        NameFault fault;
    } cases[] = {
        {"가나다라마바", false, NameFault::None},       {"가나다라마바a", false, NameFault::TooLong},
        {"abcdefghijkl", false, NameFault::None},       {"가나\t상사", false, NameFault::ControlCharacter},
        {"가나\x7F상사", false, NameFault::ControlCharacter}, {"가나\r", false, NameFault::ControlCharacter},
        {"가 나", true, NameFault::None},               {"A상사", true, NameFault::NotKorean},
        {"상사1", true, NameFault::NotKorean},           {"상사1", false, NameFault::None},
        {"가나다라마바사A", true, NameFault::TooLong},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckCounterpartyName(S(c.name), CounterpartyNameBytes, c.koreanOnly), c.fault) << c.name;
    EXPECT_TRUE(NameTakesKoreanOnly(u"04"));
    EXPECT_FALSE(NameTakesKoreanOnly(u"03"));
    EXPECT_EQ(NameFaultMessage(NameFault::TooLong, 12), S("거래처명은 12바이트(한글 6자) 이내로 입력하시기 바랍니다."));
}

// The entry, the row edit and the reloads ask one question of a real-name
// number: the number without its hyphens, as rows store it.
TEST(EntryFieldRules, TheResidentNumberRuleIsTheEntrysWhereverItIsAsked)
{
    const QString today = S("20261213");
    TransferEntryInput in;
    in.moBankIndex = 1;
    in.moBankId = S("03");
    in.sendName = S("홍길동");
    in.amountText = S("50000");
    in.bankNo = S("123-456-789012");
    in.today = today;
    const struct
    {
        const char *number;
        bool refused;
    } cases[] = {{"800101-1234567", true}, {"8001011234567", true}, {"800101-123456", false},
                 {"800101", false},         {"80-01-01", false},     {"", false}};
    for (const auto &c : cases) {
        EXPECT_EQ(ResidentNoRefused(S("03"), S(c.number), today), c.refused) << c.number;
        in.residentNo = S(c.number);
        EXPECT_EQ(CheckTransferEntry(in).focus == EntryFocus::ResidentNo, c.refused) << c.number;
    }
    // A bank code or a day that is no number has no such rule.
    EXPECT_FALSE(ResidentNoRefused(S("xx"), S("8001011234567"), today));
    EXPECT_EQ(CheckTransferEntry(in).message, QString());
}

// Leaving the field and adding the row read an account the same way: a
// blank typed after it is no part of it and the row stores the digits.
TEST(EntryFieldRules, AnAccountIsReadOnceForTheWarningTheRefusalAndTheStoredRow)
{
    AccountNoRead read = ReadAccountNo(S("04"), S("56012345678902 "));
    ASSERT_TRUE(read.digits);
    EXPECT_EQ(*read.digits, S("56012345678902"));
    EXPECT_TRUE(read.fitsBank);
    EXPECT_EQ(read.shown, S("560123-45-678902"));
    read = ReadAccountNo(S("04"), S(" 560123-45-678902 "));
    EXPECT_EQ(read.digits.value_or(QString()), S("56012345678902"));
    read = ReadAccountNo(S("21"), S("5601"));
    EXPECT_TRUE(read.digits);
    EXPECT_FALSE(read.fitsBank);
    for (const char *none : {"12 34", "", "  ", "56O12"})
        EXPECT_FALSE(ReadAccountNo(S("21"), S(none)).digits) << none;
}

TEST(EntryFieldRules, SameBankIsTheSameCodeOrTheGroup21_26_88)
{
    const char *codes[] = {"04", "21", "26", "88", "03"};
    for (const char *a : codes)
        for (const char *b : codes)
            EXPECT_EQ(SameBankTransfer(S(a), S(b)), SameBankWord(S(a), S(b)) == u"당행") << a << ' ' << b;
    EXPECT_TRUE(SameBankTransfer(u"26", u"88"));
    EXPECT_FALSE(SameBankTransfer(u"21", u"04"));
}
