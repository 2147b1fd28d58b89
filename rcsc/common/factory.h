// A registry from keys (usually names) to creator functions, filled by self-registration.
#ifndef RCSC_COMMON_FACTORY_H
#define RCSC_COMMON_FACTORY_H

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rcss {

/// Maps a key to a creator (a function pointer or any copyable callable). Classes register
/// themselves during static initialisation through autoReg(), keeping the returned holder in
/// a file-scope object; the holder removes the entry again when it is destroyed at exit.
/// Single-threaded: nothing is locked.
template <typename Creator, typename Key = std::string>
class Factory {
public:
    /// Keeps one registration alive; its destruction removes the entry. Move-only.
    class RegHolder {
    public:
        /// A holder that owns no registration.
        RegHolder() = default;
        /// Owns the entry `key` of `factory` (null: owns nothing).
        RegHolder(Factory* factory, const Key& key) : factory_(factory), key_(key) {}
        /// Removes the owned entry, if any.
        ~RegHolder() { release(); }
        RegHolder(const RegHolder&) = delete;
        RegHolder& operator=(const RegHolder&) = delete;
        /// Takes over `other`'s registration.
        RegHolder(RegHolder&& other) noexcept : factory_(other.factory_), key_(std::move(other.key_))
        {
            other.factory_ = nullptr;
        }
        /// Removes the owned entry, then takes over `other`'s.
        RegHolder& operator=(RegHolder&& other) noexcept
        {
            if (this != &other) {
                release();
                factory_ = other.factory_;
                key_ = std::move(other.key_);
                other.factory_ = nullptr;
            }
            return *this;
        }
        /// True while the holder owns a registration.
        bool owns() const { return factory_ != nullptr; }

    private:
        void release()
        {
            if (factory_) {
                factory_->dereg(key_);
                factory_ = nullptr;
            }
        }
        Factory* factory_ = nullptr;
        Key key_{};
    };

    /// Adds `creator` under `key`. False (nothing changed) when the key is already taken.
    bool reg(const Creator& creator, const Key& key) { return creators_.emplace(key, creator).second; }

    /// Removes the entry `key`; false when there was none.
    bool dereg(const Key& key) { return creators_.erase(key) > 0; }

    /// Registers `creator` under `key` and returns the holder that removes it again. The
    /// holder owns nothing when the key was already taken (the first registration stays).
    RegHolder autoReg(const Creator& creator, const Key& key)
    {
        if (!reg(creator, key)) {
            return RegHolder();
        }
        return RegHolder(this, key);
    }

    /// Copies the creator of `key` into `creator`; false (creator untouched) when unknown.
    bool getCreator(Creator& creator, const Key& key) const
    {
        const auto it = creators_.find(key);
        if (it == creators_.end()) {
            return false;
        }
        creator = it->second;
        return true;
    }

    /// True when `key` is registered.
    bool has(const Key& key) const { return creators_.count(key) > 0; }

    /// Number of registered keys.
    std::size_t size() const { return creators_.size(); }

    /// The registered keys in ascending order.
    std::vector<Key> keys() const
    {
        std::vector<Key> out;
        out.reserve(creators_.size());
        for (const auto& entry : creators_) {
            out.push_back(entry.first);
        }
        return out;
    }

private:
    std::map<Key, Creator> creators_;
};

}  // namespace rcss

#endif
