#pragma once
// Lets a test run by root meet file permissions as an ordinary user would.
#include <sys/fsuid.h>
#include <unistd.h>

// Only this thread's file-system identity changes: the rest of the process, and every other
// test, stays as it was. Root may write anywhere; as nobody it meets a folder's permissions.
class FileAccessAsNobody {
public:
    static constexpr uid_t Nobody = 65534;

    FileAccessAsNobody()
    {
        if (::geteuid() != 0) return;
        previousGroup_ = ::setfsgid(Nobody);
        previousUser_ = ::setfsuid(Nobody);
        changed_ = true;
    }
    ~FileAccessAsNobody()
    {
        if (!changed_) return;
        ::setfsuid(previousUser_);
        ::setfsgid(previousGroup_);
    }
    FileAccessAsNobody(const FileAccessAsNobody&) = delete;
    FileAccessAsNobody& operator=(const FileAccessAsNobody&) = delete;

    // setfsuid answers with the identity in force when asked for an impossible one.
    static bool IsNobody() { return ::setfsuid(static_cast<uid_t>(-1)) == static_cast<int>(Nobody); }

private:
    bool changed_ = false;
    int previousUser_ = 0;
    int previousGroup_ = 0;
};
