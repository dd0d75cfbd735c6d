// Linked into every test program of the ThreadSanitizer build, and only there.
//
// Qt is not built with ThreadSanitizer, so the locks it orders threads with are invisible to it.
// The orderings our code relies on would then look like races on everything they hand over: a
// functor queued to another thread's object with QMetaObject::invokeMethod runs after it was
// queued, a job given to a QThreadPool runs after it was given, and a thread that QThread::wait()
// saw finish did all it did before wait() returned. The calls our code makes into Qt for them are
// taken over here: each calls Qt's own function and tells ThreadSanitizer of the ordering Qt gives.
// Calls that Qt makes within itself are left alone.

#include <QObject>
#include <QThread>
#include <QThreadPool>

#include <sanitizer/tsan_interface.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Qt's own definition of the function with the given mangled name: the next one after this program's.
template <typename Function>
Function qtFunction(const char* name)
{
    void* function = dlsym(RTLD_NEXT, name);
    if (!function) {
        std::fprintf(stderr, "Qt has no function %s to hand on to\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(function);
}

// A functor on its way to QMetaObject::invokeMethodImpl, made known as handed over there: what the
// calling thread did before happens before the functor runs, and its run happens before it is freed,
// which the calling thread does when the functor ran before invokeMethodImpl returned.
class HandedOverSlot : public QtPrivate::QSlotObjectBase
{
public:
    explicit HandedOverSlot(QtPrivate::QSlotObjectBase* slot) : QSlotObjectBase(&impl), m_slot(slot) {}

private:
    static void impl(int which, QSlotObjectBase* self, QObject* receiver, void** arguments, bool*)
    {
        auto* handedOver = static_cast<HandedOverSlot*>(self);
        switch (which) {
        case Call:
            __tsan_acquire(handedOver);
            handedOver->m_slot->call(receiver, arguments);
            __tsan_release(handedOver);
            break;
        case Destroy:
            __tsan_acquire(handedOver);
            handedOver->m_slot->destroyIfLastRef();
            delete handedOver;
            break;
        }
    }

    QtPrivate::QSlotObjectBase* const m_slot;
};

// A job on its way to QThreadPool::start, made known as handed over there. Too large to be held
// within a std::function, it stays where it was made while Qt moves the function along; its own
// address, known without reading anything the giving thread wrote, is what the ordering is tied to.
struct HandedOverJob
{
    std::function<void()> run;

    void operator()() const
    {
        __tsan_acquire(const_cast<HandedOverJob*>(this));
        run();
    }
};

bool acquireWhenFinished(QThread* thread, bool finished)
{
    if (finished)
        __tsan_acquire(thread);
    return finished;
}

}  // namespace

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type,
                                   void* ret)
{
    using Invoke = bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*);
    static const Invoke qtInvoke = qtFunction<Invoke>(
        "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    auto* handedOver = new HandedOverSlot(slot);
    __tsan_release(handedOver);
    return qtInvoke(object, handedOver, type, ret);
}

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    using Start = void (*)(QThreadPool*, std::function<void()>, int);
    static const Start qtStart = qtFunction<Start>("_ZN11QThreadPool5startESt8functionIFvvEEi");
    if (!functionToRun) {
        qtStart(this, std::move(functionToRun), priority);
        return;
    }
    std::function<void()> job = HandedOverJob{std::move(functionToRun)};
    __tsan_release(job.target<HandedOverJob>());
    qtStart(this, std::move(job), priority);
}

void QThread::start(Priority priority)
{
    using Start = void (*)(QThread*, Priority);
    static const Start qtStart = qtFunction<Start>("_ZN7QThread5startENS_8PriorityE");
    // Emitted in the thread as it ends, before wait() can see it finished. (A thread started again
    // is connected again; releasing twice is harmless.)
    connect(this, &QThread::finished, [this] { __tsan_release(this); });
    qtStart(this, priority);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    using Wait = bool (*)(QThread*, QDeadlineTimer);
    static const Wait qtWait = qtFunction<Wait>("_ZN7QThread4waitE14QDeadlineTimer");
    return acquireWhenFinished(this, qtWait(this, deadline));
}

bool QThread::wait(unsigned long time)
{
    using Wait = bool (*)(QThread*, unsigned long);
    static const Wait qtWait = qtFunction<Wait>("_ZN7QThread4waitEm");
    return acquireWhenFinished(this, qtWait(this, time));
}
