#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "base/collections/CollectionErrors.h"

namespace Zorvo {

template <class T>
class LinkedList;

/// One node of a LinkedList. Nodes are shared: whoever holds one keeps it alive, and a
/// removed node loses its links (Next, Previous and List become null), so a walk that
/// stands on a removed node ends instead of touching freed memory.
template <class T>
class LinkedListNode {
 public:
  explicit LinkedListNode(T value) : Value(std::move(value)) {}

  T Value;

  /// The following node, or null at the end or once removed.
  std::shared_ptr<LinkedListNode> Next() const { return next_; }
  /// The preceding node, or null at the front or once removed.
  std::shared_ptr<LinkedListNode> Previous() const { return previous_.lock(); }
  /// The list holding the node; null once removed. Transient: do not store.
  const LinkedList<T>* List() const { return list_; }

 private:
  friend class LinkedList<T>;
  std::shared_ptr<LinkedListNode> next_;
  std::weak_ptr<LinkedListNode> previous_;
  LinkedList<T>* list_ = nullptr;
};

/// Walks nodes one way, remembering the neighbour before it stands on a node: removing
/// the current node during the walk is safe, and when there was no neighbour it asks
/// the current node again on advancing, so a node added at the end meanwhile is visited.
template <class T, bool Forward>
class LinkedListWalker {
 public:
  using Node = LinkedListNode<T>;
  using value_type = T;
  using difference_type = std::ptrdiff_t;

  LinkedListWalker() = default;
  explicit LinkedListWalker(std::shared_ptr<Node> start) : current_(std::move(start)) { Remember(); }

  const T& operator*() const { return current_->Value; }
  const T* operator->() const { return &current_->Value; }
  LinkedListWalker& operator++() {
    current_ = remembered_ ? std::move(remembered_) : Step(current_);
    Remember();
    return *this;
  }
  void operator++(int) { ++*this; }
  bool operator==(std::default_sentinel_t) const { return !current_; }

  /// The node the walk stands on (null at the end).
  const std::shared_ptr<Node>& node() const { return current_; }

 private:
  static std::shared_ptr<Node> Step(const std::shared_ptr<Node>& node) {
    return Forward ? node->Next() : node->Previous();
  }
  void Remember() { remembered_ = current_ ? Step(current_) : nullptr; }

  std::shared_ptr<Node> current_;
  std::shared_ptr<Node> remembered_;
};

/// A range over a LinkedListWalker.
template <class T, bool Forward>
class LinkedListWalk {
 public:
  explicit LinkedListWalk(std::shared_ptr<LinkedListNode<T>> start) : start_(std::move(start)) {}
  LinkedListWalker<T, Forward> begin() const { return LinkedListWalker<T, Forward>(start_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  std::shared_ptr<LinkedListNode<T>> start_;
};

/// A doubly linked list of shared nodes. Its own enumeration (begin/end) must not run
/// while the list changes: a change during it makes the next step throw
/// InvalidOperationError. Main thread only.
template <class T>
class LinkedList {
 public:
  using Node = LinkedListNode<T>;
  using NodeRef = std::shared_ptr<Node>;

  LinkedList() = default;
  LinkedList(const LinkedList&) = delete;
  LinkedList& operator=(const LinkedList&) = delete;
  /// Takes the other list's nodes; the other list is left empty.
  LinkedList(LinkedList&& other) noexcept { TakeFrom(other); }
  LinkedList& operator=(LinkedList&& other) noexcept {
    if (this != &other) {
      Clear();
      TakeFrom(other);
    }
    return *this;
  }
  ~LinkedList() { Clear(); }

  /// The number of nodes.
  std::size_t Count() const { return count_; }
  /// The front node, or null when empty.
  const NodeRef& First() const { return first_; }
  /// The last node, or null when empty.
  NodeRef Last() const { return last_.lock(); }

  /// Appends a value; returns its node.
  NodeRef AddLast(T value) { return Link(std::make_shared<Node>(std::move(value)), Last(), nullptr); }
  /// Puts a value at the front; returns its node.
  NodeRef AddFirst(T value) { return Link(std::make_shared<Node>(std::move(value)), nullptr, first_); }
  /// Puts a value right after `node`, which must be in this list.
  NodeRef AddAfter(const NodeRef& node, T value) {
    CheckOwned(node);
    return Link(std::make_shared<Node>(std::move(value)), node, node->next_);
  }
  /// Unlinks a node of this list.
  void Remove(const NodeRef& node) {
    CheckOwned(node);
    NodeRef previous = node->previous_.lock();
    if (previous)
      previous->next_ = node->next_;
    else
      first_ = node->next_;
    if (node->next_)
      node->next_->previous_ = previous;
    else
      last_ = previous;
    node->next_.reset();
    node->previous_.reset();
    node->list_ = nullptr;
    --count_;
    ++version_;
  }
  /// Unlinks every node.
  void Clear() {
    // Unlinks one node at a time: a long chain of owning links would otherwise be
    // released recursively.
    while (first_) {
      NodeRef next = std::move(first_->next_);
      first_->previous_.reset();
      first_->list_ = nullptr;
      first_ = std::move(next);
    }
    last_.reset();
    count_ = 0;
    ++version_;
  }

  /// The list's own enumeration of values, front to back.
  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const LinkedList* list, NodeRef node) : list_(list), node_(std::move(node)), version_(list->version_) {}
    const T& operator*() const { return node_->Value; }
    const T* operator->() const { return &node_->Value; }
    Iterator& operator++() {
      if (list_->version_ != version_)
        throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
      node_ = node_->Next();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return !node_; }

   private:
    const LinkedList* list_ = nullptr;
    NodeRef node_;
    uint64_t version_ = 0;
  };
  Iterator begin() const { return Iterator(this, first_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  void TakeFrom(LinkedList& other) noexcept {
    first_ = std::move(other.first_);
    last_ = std::move(other.last_);
    count_ = std::exchange(other.count_, 0);
    other.last_.reset();
    ++other.version_;
    ++version_;
    for (Node* node = first_.get(); node; node = node->next_.get()) node->list_ = this;
  }
  void CheckOwned(const NodeRef& node) const {
    if (!node || node->list_ != this) throw InvalidOperationError("The node does not belong to this list.");
  }
  // The neighbours come by value: a caller may pass a link field that this rewrites.
  NodeRef Link(NodeRef node, NodeRef previous, NodeRef next) {
    node->list_ = this;
    node->previous_ = previous;
    node->next_ = next;
    if (previous)
      previous->next_ = node;
    else
      first_ = node;
    if (next)
      next->previous_ = node;
    else
      last_ = node;
    ++count_;
    ++version_;
    return node;
  }

  NodeRef first_;
  std::weak_ptr<Node> last_;
  std::size_t count_ = 0;
  uint64_t version_ = 0;
};

}  // namespace Zorvo
