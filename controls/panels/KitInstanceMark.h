#pragma once
// The program's single-instance mark: a mark named after the program, held
// for as long as the object lives by every copy that runs. Taking it tells
// whether another holder had it at that moment, also one that started after
// the first copy ended. The system lets go of it when a process ends, a crash
// included, so no stale mark outlives the copies that held it.

#include <QString>

class TKitInstanceMark
{
public:
    explicit TKitInstanceMark(const QString &Name);
    ~TKitInstanceMark();
    TKitInstanceMark(const TKitInstanceMark &) = delete;
    TKitInstanceMark &operator=(const TKitInstanceMark &) = delete;

    // Another holder had the mark when this one took it.
    bool AlreadyExisted() const { return FExisted; }
    // The file that carries the mark (in the user's runtime folder, else the
    // temporary one).
    static QString MarkFile(const QString &Name);

private:
    int FFile = -1;
    bool FExisted = false;
};
