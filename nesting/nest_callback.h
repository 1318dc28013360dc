#ifndef ZARN_NESTING_NEST_CALLBACK_H
#define ZARN_NESTING_NEST_CALLBACK_H

// A plain progress or finish function of a nesting run; called on the thread
// that runs the engine.
typedef void (*TNestProgressFunction)();

// A callback slot of the nesting component: a function plus an opaque context
// that the function receives as its first argument. An empty slot (null
// function) is skipped. Every slot is called on the thread that runs the engine.
struct TNestCallback
{
    typedef void (*Generic)();
    Generic function; // one of the signatures below, stored generically; null when empty
    void* context;

    TNestCallback() : function(nullptr), context(nullptr) {}

    typedef void (*Plain)(void* context);
    typedef void (*WithSeconds)(void* context, double seconds);

    void Set(Plain f, void* c)
    {
        function = reinterpret_cast<Generic>(f);
        context = c;
    }
    void Set(WithSeconds f, void* c)
    {
        function = reinterpret_cast<Generic>(f);
        context = c;
    }
    void Clear()
    {
        function = nullptr;
        context = nullptr;
    }

    // Calls a slot of signature (context); nothing when empty.
    void Call() const
    {
        if (function)
            reinterpret_cast<Plain>(function)(context);
    }
    // Calls a slot of signature (context, seconds); nothing when empty.
    void Call(double seconds) const
    {
        if (function)
            reinterpret_cast<WithSeconds>(function)(context, seconds);
    }
};

// Calls f when it is set.
inline void CallProgress(TNestProgressFunction f)
{
    if (f)
        f();
}

#endif
