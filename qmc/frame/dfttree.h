// dfttree.h: the layout tree of a host's docked tools.
//
// The root is the host's docking list (DftList, dftlist.h); each docked tool has one DftNode.
// From the root four chains run outward to the host's top, bottom, left and right edges: the
// root's up link is the innermost top node, whose up link is the next one outward, and so on;
// the last node of a chain sits at the host's edge. A node's down link points back inward (to
// its inner neighbour or the root); the mirror holds for the other chains. A node is in one
// chain only; its two links across the other axis are null.
//
// Sizes are pixels of the host's client area; a node's height (width) includes its splitter
// bar's thickness across that axis. Fitting a chain to a size lets the node nearest the
// document give way first: an outer node shrinks only once every node inside it is at its
// minimum, and no node goes below its minimum.
#pragma once

#include "platform/win/wintypes.h"

class SimpleDfTool;
class DftTrackerBar;

class DftNodeBase {
public:
    DftNodeBase() = default;
    DftNodeBase(const DftNodeBase&) = delete;
    DftNodeBase& operator=(const DftNodeBase&) = delete;

    virtual int GetHeight() = 0;
    // This node's height plus the heights of every node outward of it (up, or down).
    virtual int ChainHeightTop();
    virtual int ChainHeightBottom();
    virtual int GetMinHeight() = 0;
    virtual int ChainMinHeightTop();
    virtual int ChainMinHeightBottom();
    // Sets this node's height to cy where it can; answers the height it has then.
    virtual int SetHeight(int cy) = 0;
    // Shares cy among this node and the nodes outward of it; answers the total they take.
    virtual int FitChainTop(int cy);
    virtual int FitChainBottom(int cy);
    virtual int GetWidth() = 0;
    virtual int ChainWidthLeft();
    virtual int ChainWidthRight();
    virtual int GetMinWidth() = 0;
    virtual int ChainMinWidthLeft();
    virtual int ChainMinWidthRight();
    virtual int SetWidth(int cx) = 0;
    virtual int FitChainLeft(int cx);
    virtual int FitChainRight(int cx);
    virtual ~DftNodeBase();

    // Whether a fit passes over this node, keeping its size (a tool whose flags word is 0).
    virtual bool KeepsSizeInFit();

    DftNodeBase* m_pUp = nullptr;
    DftNodeBase* m_pDown = nullptr;
    DftNodeBase* m_pLeft = nullptr;
    DftNodeBase* m_pRight = nullptr;
};

// One docked tool in the tree. The node owns its splitter bar, not its tool.
class DftNode : public DftNodeBase {
public:
    // Stores the tool and makes its window a child of hHost; a resizable tool gets a splitter
    // bar on hHost (vertical for a left or right tool, default thickness).
    DftNode(SimpleDfTool* pTool, HWND hHost, HINSTANCE hInstance);
    // Deletes the splitter bar; the tool stays.
    ~DftNode() override;

    int GetHeight() override;          // ThicknessH + the tool's height
    int GetMinHeight() override;       // ThicknessH + the tool's minimum height
    int SetHeight(int cy) override;
    int GetWidth() override;
    int GetMinWidth() override;
    int SetWidth(int cx) override;
    bool KeepsSizeInFit() override;

    // The splitter bar's thickness across the top-bottom (H) or left-right (W) axis; 0 without.
    [[nodiscard]] int ThicknessH() const;
    [[nodiscard]] int ThicknessW() const;
    // Takes the node out of its chain: each neighbour points past it. Its own links stay.
    void Unlink();
    // Places the tool (and its bar) at the edge of *prcArea that its side names and shrinks
    // *prcArea by the room taken; shows both.
    void Layout(RECT* prcArea);

    SimpleDfTool* m_pTool;
    DftTrackerBar* m_pSplitter = nullptr;
};
