#pragma once
// ZV::Mutex is a recursive lock: the thread that holds it may lock it again and
// unlocks it once per lock. Hold it only around short work on shared data.
// ZV::CAutoLock holds a mutex for the lifetime of a scope, so every way out of the
// scope, an exception included, unlocks it.

#include <mutex>

namespace ZV
{

class Mutex
{
public:
    Mutex() = default;
    virtual ~Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock() { mLock.lock(); }
    // Takes the lock only when no other thread holds it.
    bool TryLock() { return mLock.try_lock(); }
    void Unlock() { mLock.unlock(); }

private:
    std::recursive_mutex mLock;
};

class CAutoLock final
{
public:
    explicit CAutoLock(Mutex& mutex) : mMutex(&mutex) { mMutex->Lock(); }
    ~CAutoLock() { mMutex->Unlock(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    Mutex* mMutex;
};

} // namespace ZV
