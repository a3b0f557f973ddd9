#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace lf {

template <class Signature, std::size_t Capacity = 64>
class InlineFunction;

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};
template <class T>
struct IsInlineFunction : std::false_type {};
template <class S, std::size_t N>
struct IsInlineFunction<InlineFunction<S, N>> : std::true_type {};
}  // namespace detail

// A copyable callable like std::function whose target lives inside the object: making, copying
// and dropping one never touches the heap. A target larger than Capacity does not compile, so a
// callback on a per-frame path cannot start allocating unnoticed. An empty std::function or a
// null function pointer gives an empty InlineFunction; so does an empty InlineFunction of another
// capacity, which is held whole (its size counts against this one's capacity).
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept {}  // NOLINT: storage is only read once a target is in it
    InlineFunction(std::nullptr_t) {}  // NOLINT: as std::function

    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>)
    InlineFunction(F&& f) {  // NOLINT: as std::function
        static_assert(sizeof(D) <= Capacity, "callable too large for InlineFunction: capture less");
        static_assert(alignof(D) <= alignof(std::max_align_t), "callable over-aligned for InlineFunction");
        static_assert(std::is_copy_constructible_v<D>, "InlineFunction needs a copyable callable");
        if constexpr (!std::is_function_v<std::remove_reference_t<F>> &&
                      (std::is_pointer_v<D> || std::is_member_pointer_v<D> || detail::IsStdFunction<D>::value ||
                       detail::IsInlineFunction<D>::value)) {
            if (!f) return;
        }
        ::new (static_cast<void*>(storage)) D(std::forward<F>(f));
        ops = &OpsFor<D>::table;
    }

    InlineFunction(const InlineFunction& other) { CopyFrom(other); }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            Reset();
            CopyFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops != nullptr; }

    R operator()(Args... args) const {
        if (!ops) throw std::bad_function_call();
        return ops->invoke(const_cast<unsigned char*>(storage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from);  // and destroys from
        void (*destroy)(void*);
    };
    template <class D>
    struct OpsFor {
        static R Invoke(void* p, Args&&... args) {
            return std::invoke(*static_cast<D*>(p), std::forward<Args>(args)...);
        }
        static void Copy(void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); }
        static void Move(void* to, void* from) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        }
        static void Destroy(void* p) { static_cast<D*>(p)->~D(); }
        static constexpr Ops table{&Invoke, &Copy, &Move, &Destroy};
    };

    void Reset() {
        if (ops) ops->destroy(storage);
        ops = nullptr;
    }
    void CopyFrom(const InlineFunction& other) {
        if (!other.ops) return;
        other.ops->copy(storage, other.storage);
        ops = other.ops;
    }
    void MoveFrom(InlineFunction& other) {
        if (!other.ops) return;
        other.ops->move(storage, other.storage);
        ops = other.ops;
        other.ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage[Capacity];
    const Ops* ops = nullptr;
};

}  // namespace lf
