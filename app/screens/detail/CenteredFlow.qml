import QtQuick

// A wrap of items centred in its parent: one line is centred as a whole; once
// the items need several lines, the lines fill `maxWidth`.
Flow {
    id: flow
    property real maxWidth: parent ? parent.width : 0
    readonly property real naturalWidth: {
        let total = 0
        let count = 0
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child.visible && child.width > 0) {
                total += child.width
                ++count
            }
        }
        return total + Math.max(0, count - 1) * spacing
    }
    width: Math.min(maxWidth, Math.ceil(naturalWidth))
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
}
