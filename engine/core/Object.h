#pragma once
// The base of everything that lives in a scene or is loaded as an asset, and
// the handle type objects hold each other by. A handle reads as null once its
// target is destroyed, so nothing in the API dangles.
#include <memory>
#include <string>
#include <type_traits>

namespace dw {

class Object;

// Shared by an object and every handle to it; the object clears it on destruction.
struct LifeToken {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    // False once the object is destroyed: at once with DestroyImmediate, at the end of the
    // frame (or when its delay is up) with Destroy. An object marked by Destroy still reads
    // as alive for the rest of the frame, and gets its calls until then.
    bool IsAlive() const { return !destroyed_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

protected:
    friend class World;
    bool destroyed_ = false;

private:
    int instanceId_;
    std::shared_ptr<LifeToken> life_;
};

// A handle to an Object (or a subclass). Reads as null when empty or when the
// target was destroyed. Cheap to copy; compare with == or test with if (ref).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : life_(other.life_) {}

    void reset(T* target = nullptr) {
        if (target) life_ = static_cast<const Object*>(target)->lifeToken();
        else life_.reset();
    }
    T* get() const {
        if (!life_ || !life_->target) return nullptr;
        Object* o = life_->target;
        if (!o->IsAlive()) return nullptr;
        return static_cast<T*>(o);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // True when this handle once pointed at something that is now gone.
    bool IsDestroyed() const { return life_ && get() == nullptr; }

private:
    template <class U> friend class Ref;
    std::shared_ptr<LifeToken> life_;
};

// A null-safe IsAlive. It reads the object, so the pointer must still point at one: a
// destroyed object's memory is freed at the end of the frame it was destroyed in. Hold a
// Ref across frames; it reads as null instead.
template <class T>
inline bool IsAlive(const T* o) { return o && static_cast<const Object*>(o)->IsAlive(); }

}  // namespace dw
