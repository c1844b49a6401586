// The node list of a container, and the sharing of one line by several nodes.
#include <algorithm>

#include "ole/container_records.h"

namespace {

void UnlinkNode(ContainerDocument& container, ContainerNode& node) {
    (node.previous ? node.previous->next : container.firstNode) = node.next;
    if (node.next)
        node.next->previous = node.previous;
}

void GiveLineToSharers(ContainerNode& member, ContainerLine& line) {
    for (ContainerNode* node = member.FirstSharer(); node; node = node->nextSharer) {
        node->line = &line;
        line.node = node;
    }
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
        node->id = ++line.container->lastNodeId;
        node->line = &line;
        if (!line.node)
            line.node = node;
        CntAddNode(*line.container, *node);
    }
    return node;
}

ContainerNode* CntAdoptLine(ContainerLine* line) {
    ContainerNode* node = line ? CntNewNode(*line) : nullptr;
    if (line && !node)
        CntDiscardLine(*line);
    return node;
}

void CntDiscardLine(ContainerLine& line) {
    const ComRef<IStorage> parent = line.container->storage;
    wchar_t name[kItemNameSize];
    std::ranges::copy(line.itemName, name);
    line.node = nullptr;
    CntLineDestroy(line);
    if (parent)
        parent->DestroyElement(name);
}

void CntReplaceLine(ContainerNode& node, ContainerLine& replacement) {
    ContainerLine& old = *node.line;
    GiveLineToSharers(node, replacement);
    CntDiscardLine(old);
}

ContainerNode* CntFindNode(const ContainerDocument& container, DWORD id) {
    ContainerNode* node = container.firstNode;
    while (node && node->id != id)
        node = node->next;
    return node;
}

ContainerNode* CntCloneNode(ContainerNode& node, ContainerDocument& source, ContainerDocument& target) {
    if (&source != &target)
        return CntAdoptLine(CntCopyLine(*node.line, target));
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
    GiveLineToSharers(*std::exchange(node.line->node, &node), *copy);
    return true;
}

void CntDeleteNode(ContainerDocument& container, ContainerNode* node) {
    if (!node)
        return;
    UnlinkNode(container, *node);
    if (node->IsShared())
        CntUnshareNode(*node);
    else
        CntDiscardLine(*node->line);
    KitDelete(node);
}
