#ifndef ZARN_BAR_MORVEK_CALLBACK_H
#define ZARN_BAR_MORVEK_CALLBACK_H

// A callback slot of the bar engine: a plain function and the context pointer
// it is called with. The engine never owns the context. An empty slot is
// not called.
struct TMorvekCallback
{
    void (*function)(void* context) = nullptr;
    void* context = nullptr;

    void Call() const
    {
        if (function)
            function(context);
    }
};

#endif
