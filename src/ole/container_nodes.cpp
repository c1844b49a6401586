// The node list of a container, and the sharing of one line by several nodes.
#include <algorithm>

#include "ole/container_records.h"

namespace {

void UnlinkNode(ContainerDocument& container, ContainerNode& node) {
    (node.previous ? node.previous->next : container.firstNode) = node.next;
    if (node.next)
        node.next->previous = node.previous;
}

// Destroys a line that no node shows any more, with its storage.
void DiscardLine(ContainerDocument& container, ContainerLine& line) {
    wchar_t name[kItemNameSize];
    std::ranges::copy(line.itemName, name);
    line.node = nullptr;
    CntLineDestroy(line);
    if (container.storage)
        container.storage->DestroyElement(name);
}

}  // namespace

void CntNodeSetData(ContainerNode& node, void* data) {
    node.data = data;
}

void* CntNodeGetData(const ContainerNode& node) {
    return node.data;
}

bool CntHasObjects(const ContainerDocument& container) {
    return container.firstNode != nullptr;
}

void CntAddNode(ContainerDocument& container, ContainerNode& node) {
    node.previous = nullptr;
    node.next = std::exchange(container.firstNode, &node);
    if (node.next)
        node.next->previous = &node;
}

ContainerNode* CntNewNode(ContainerLine& line) {
    ContainerNode* node = KitNew<ContainerNode>();
    if (node) {
        node->line = &line;
        if (!line.node)
            line.node = node;
        CntAddNode(*line.container, *node);
    }
    return node;
}

ContainerNode* CntCloneNode(ContainerNode& node, ContainerDocument& source, ContainerDocument& target) {
    if (&source != &target) {
        ContainerLine* copy = CntCopyLine(*node.line, target);
        ContainerNode* clone = copy ? CntNewNode(*copy) : nullptr;
        if (copy && !clone)
            DiscardLine(target, *copy);
        return clone;
    }
    ContainerNode* sharer = CntNewNode(*node.line);
    if (sharer) {
        sharer->previousSharer = &node;
        sharer->nextSharer = std::exchange(node.nextSharer, sharer);
        if (sharer->nextSharer)
            sharer->nextSharer->previousSharer = sharer;
    }
    return sharer;
}

void CntUnshareNode(ContainerNode& node) {
    ContainerNode* next = std::exchange(node.nextSharer, nullptr);
    ContainerNode* previous = std::exchange(node.previousSharer, nullptr);
    if (next)
        next->previousSharer = previous;
    if (previous)
        previous->nextSharer = next;
    if (next || previous)
        node.line->node = next ? next : previous;
}

bool CntDetachNode(ContainerDocument& container, ContainerNode& node) {
    // Without a copy the nodes go on sharing, which still shows the right thing in all of them.
    ContainerLine* copy = node.IsShared() ? CntCopyLine(*node.line, container) : nullptr;
    if (!copy)
        return true;

    CntUnshareNode(node);
    ContainerNode* other = std::exchange(node.line->node, &node);
    while (other->previousSharer)
        other = other->previousSharer;
    for (; other; other = other->nextSharer) {
        other->line = copy;
        copy->node = other;
    }
    return true;
}

void CntDeleteNode(ContainerDocument& container, ContainerNode* node) {
    if (!node)
        return;
    UnlinkNode(container, *node);
    if (node->IsShared())
        CntUnshareNode(*node);
    else
        DiscardLine(container, *node->line);
    KitDelete(node);
}
