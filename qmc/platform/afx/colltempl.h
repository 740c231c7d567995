// colltempl.h: the collection templates CArray, CList and CMap, and the two helpers through
// which they compare (CompareElements) and hash (HashKey) their elements and keys. The named
// collections (CPtrArray, CStringList, CMapStringToPtr, ...) are these templates with fixed types.
#pragma once

#include "platform/afx/afxstr.h"
#include "platform/afx/except.h"
#include "platform/afx/object.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// A place in a list or map, handed out and taken back by their iteration functions.
struct __POSITION {};
using POSITION = __POSITION*;
// The position GetStartPosition answers before the first association is found.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))

template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// The default hash takes an integer or pointer key and drops its low four bits, which are
// mostly alignment in pointers. Other key types bring their own specialisation.
template <class ARG_KEY>
UINT HashKey(ARG_KEY key)
{
    if constexpr (std::is_pointer_v<ARG_KEY>)
        return UINT(reinterpret_cast<DWORD_PTR>(key) >> 4);
    else
        return UINT(DWORD_PTR(key) >> 4);
}

// Texts hash by hash * 33 + character over their bytes.
template <>
inline UINT HashKey<LPCTSTR>(LPCTSTR key)
{
    UINT nHash = 0;
    for (const char* p = key; *p != '\0'; ++p)
        nHash = (nHash << 5) + nHash + UINT(BYTE(*p));
    return nHash;
}

template <>
inline UINT HashKey<const CString&>(const CString& key)
{
    return HashKey<LPCTSTR>(key);
}

// Memory for count elements of TYPE, or the framework's memory exception.
template <class TYPE>
TYPE* AfxAllocElements(int nCount)
{
    if (nCount < 0 || size_t(nCount) > size_t(INT_MAX) / sizeof(TYPE))
        AfxThrowMemoryException();
    void* p = ::operator new(size_t(nCount) * sizeof(TYPE), std::nothrow);
    if (p == nullptr)
        AfxThrowMemoryException();
    return static_cast<TYPE*>(p);
}

// A growable array. New elements are value-initialised (zero for numbers and pointers).
// When it must grow, the array grows by its grow-by, or, when that is 0 (the default), by an
// eighth of its size, at least 4 and at most 1024 elements.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    ~CArray() override { SetSize(0); }

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    int GetUpperBound() const { return m_nSize - 1; }

    // Sets the number of elements; nGrowBy, when not -1, becomes the array's grow-by.
    void SetSize(int nNewSize, int nGrowBy = -1)
    {
        assert(nNewSize >= 0 && "CArray size below zero");
        if (nGrowBy != -1)
            m_nGrowBy = nGrowBy;
        if (nNewSize == 0) {
            std::destroy(m_pData, m_pData + m_nSize);
            ::operator delete(m_pData);
            m_pData = nullptr;
            m_nSize = m_nMaxSize = 0;
            return;
        }
        if (nNewSize <= m_nMaxSize) {
            if (nNewSize > m_nSize)
                std::uninitialized_value_construct(m_pData + m_nSize, m_pData + nNewSize);
            else
                std::destroy(m_pData + nNewSize, m_pData + m_nSize);
            m_nSize = nNewSize;
            return;
        }
        int nGrow = m_nGrowBy;
        if (nGrow == 0)
            nGrow = std::min(1024, std::max(4, m_nSize / 8));
        const int nNewMax = (nNewSize < m_nMaxSize + nGrow && m_nMaxSize <= INT_MAX - nGrow) ? m_nMaxSize + nGrow : nNewSize;
        Reallocate(nNewMax);
        std::uninitialized_value_construct(m_pData + m_nSize, m_pData + nNewSize);
        m_nSize = nNewSize;
    }

    // Gives back the room beyond the last element.
    void FreeExtra()
    {
        if (m_nSize == m_nMaxSize)
            return;
        if (m_nSize == 0) {
            SetSize(0);
            return;
        }
        Reallocate(m_nSize);
    }

    void RemoveAll() { SetSize(0); }

    TYPE GetAt(int nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    void SetAt(int nIndex, ARG_TYPE newElement) { m_pData[CheckIndex(nIndex)] = newElement; }
    TYPE& ElementAt(int nIndex) { return m_pData[CheckIndex(nIndex)]; }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }
    TYPE operator[](int nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }

    // Sets an element, first growing the array to reach it.
    void SetAtGrow(int nIndex, ARG_TYPE newElement)
    {
        assert(nIndex >= 0 && "CArray index below zero");
        TYPE value(newElement);              // the argument may live in this array's old storage
        if (nIndex >= m_nSize)
            SetSize(nIndex + 1, -1);
        m_pData[nIndex] = std::move(value);
    }

    // Appends one element and answers its index.
    int Add(ARG_TYPE newElement)
    {
        const int nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }

    // Appends copies of another array's elements and answers the index of the first.
    int Append(const CArray& src)
    {
        const int nOldSize = m_nSize;
        const int nSrcSize = src.m_nSize;
        SetSize(m_nSize + nSrcSize);
        for (int i = 0; i < nSrcSize; ++i)
            m_pData[nOldSize + i] = src.m_pData[i];
        return nOldSize;
    }

    // Makes this array a copy of another.
    void Copy(const CArray& src)
    {
        if (this == &src)
            return;
        SetSize(src.m_nSize);
        std::copy(src.m_pData, src.m_pData + src.m_nSize, m_pData);
    }

    // Inserts nCount copies of an element before nIndex; an index past the end grows the array
    // to reach it.
    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1)
    {
        assert(nIndex >= 0 && nCount > 0 && "CArray insertion out of range");
        TYPE value(newElement);
        const int nOldSize = m_nSize;
        if (nIndex >= nOldSize) {
            SetSize(nIndex + nCount, -1);
        } else {
            SetSize(nOldSize + nCount, -1);
            std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
        }
        std::fill(m_pData + nIndex, m_pData + nIndex + nCount, value);
    }

    // Inserts copies of every element of another array before nStartIndex.
    void InsertAt(int nStartIndex, CArray* pNewArray)
    {
        assert(pNewArray != nullptr && pNewArray != this && "CArray inserted into itself");
        const int nCount = pNewArray->GetSize();
        if (nCount == 0)
            return;
        InsertAt(nStartIndex, pNewArray->GetAt(0), nCount);
        for (int i = 1; i < nCount; ++i)
            m_pData[nStartIndex + i] = pNewArray->m_pData[i];
    }

    void RemoveAt(int nIndex, int nCount = 1)
    {
        assert(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= m_nSize && "CArray removal out of range");
        std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
        std::destroy(m_pData + m_nSize - nCount, m_pData + m_nSize);
        m_nSize -= nCount;
    }

protected:
    int CheckIndex(int nIndex) const
    {
        assert(nIndex >= 0 && nIndex < m_nSize && "CArray index out of range");
        return nIndex;
    }

    // Moves the elements into new storage of nNewMax elements.
    void Reallocate(int nNewMax)
    {
        TYPE* pNew = AfxAllocElements<TYPE>(nNewMax);
        std::uninitialized_move(m_pData, m_pData + m_nSize, pNew);
        std::destroy(m_pData, m_pData + m_nSize);
        ::operator delete(m_pData);
        m_pData = pNew;
        m_nMaxSize = nNewMax;
    }

    TYPE* m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = 0;
};

// A doubly linked list. Positions are its nodes: a position stays valid until its own
// element is removed, whatever else is added or removed.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(int nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    ~CList() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
    TYPE GetHead() const { return NonEmpty(m_pNodeHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
    TYPE GetTail() const { return NonEmpty(m_pNodeTail)->data; }

    TYPE RemoveHead()
    {
        CNode* pOld = NonEmpty(m_pNodeHead);
        TYPE value(std::move(pOld->data));
        Unlink(pOld);
        return value;
    }

    TYPE RemoveTail()
    {
        CNode* pOld = NonEmpty(m_pNodeTail);
        TYPE value(std::move(pOld->data));
        Unlink(pOld);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(ToPos(m_pNodeHead), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(ToPos(m_pNodeTail), newElement); }

    // Copies of another list's elements, in their order, before the head or after the tail.
    void AddHead(CList* pNewList)
    {
        assert(pNewList != nullptr && "AddHead of no list");
        POSITION pos = pNewList->GetTailPosition();
        for (int n = pNewList->GetCount(); n > 0; --n)
            AddHead(pNewList->GetPrev(pos));
    }

    void AddTail(CList* pNewList)
    {
        assert(pNewList != nullptr && "AddTail of no list");
        POSITION pos = pNewList->GetHeadPosition();
        for (int n = pNewList->GetCount(); n > 0; --n)
            AddTail(pNewList->GetNext(pos));
    }

    void RemoveAll()
    {
        CNode* p = m_pNodeHead;
        while (p != nullptr) {
            CNode* pNext = p->pNext;
            delete p;
            p = pNext;
        }
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return ToPos(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPos(m_pNodeTail); }

    // The element at rPosition, which moves on to the next (null after the tail).
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* p = FromPos(rPosition);
        rPosition = ToPos(p->pNext);
        return p->data;
    }

    TYPE GetNext(POSITION& rPosition) const
    {
        CNode* p = FromPos(rPosition);
        rPosition = ToPos(p->pNext);
        return p->data;
    }

    // The element at rPosition, which moves back to the previous (null before the head).
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* p = FromPos(rPosition);
        rPosition = ToPos(p->pPrev);
        return p->data;
    }

    TYPE GetPrev(POSITION& rPosition) const
    {
        CNode* p = FromPos(rPosition);
        rPosition = ToPos(p->pPrev);
        return p->data;
    }

    TYPE& GetAt(POSITION position) { return FromPos(position)->data; }
    TYPE GetAt(POSITION position) const { return FromPos(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { FromPos(pos)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(FromPos(position)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        CNode* pOld = position == nullptr ? m_pNodeHead : FromPos(position);
        CNode* pNew = NewNode(newElement);
        pNew->pNext = pOld;
        pNew->pPrev = pOld == nullptr ? nullptr : pOld->pPrev;
        Link(pNew);
        return ToPos(pNew);
    }

    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        CNode* pOld = position == nullptr ? m_pNodeTail : FromPos(position);
        CNode* pNew = NewNode(newElement);
        pNew->pPrev = pOld;
        pNew->pNext = pOld == nullptr ? nullptr : pOld->pNext;
        Link(pNew);
        return ToPos(pNew);
    }

    // The first element equal to searchValue after startAfter (from the head when null), or null.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        CNode* p = startAfter == nullptr ? m_pNodeHead : FromPos(startAfter)->pNext;
        for (; p != nullptr; p = p->pNext) {
            if (CompareElements(&p->data, &searchValue))
                return ToPos(p);
        }
        return nullptr;
    }

    // The position of the element with that zero-based index, or null outside the list.
    POSITION FindIndex(int nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* p = m_pNodeHead;
        while (nIndex-- > 0)
            p = p->pNext;
        return ToPos(p);
    }

protected:
    static POSITION ToPos(CNode* p) { return reinterpret_cast<POSITION>(p); }
    static CNode* FromPos(POSITION pos)
    {
        assert(pos != nullptr && "CList position is null");
        return reinterpret_cast<CNode*>(pos);
    }
    static CNode* NonEmpty(CNode* p)
    {
        assert(p != nullptr && "CList is empty");
        return p;
    }

    CNode* NewNode(ARG_TYPE newElement)
    {
        CNode* p = new (std::nothrow) CNode{nullptr, nullptr, TYPE(newElement)};
        if (p == nullptr)
            AfxThrowMemoryException();
        return p;
    }

    // Puts a node whose pPrev and pNext are set into the chain between them.
    void Link(CNode* pNew)
    {
        if (pNew->pPrev == nullptr)
            m_pNodeHead = pNew;
        else
            pNew->pPrev->pNext = pNew;
        if (pNew->pNext == nullptr)
            m_pNodeTail = pNew;
        else
            pNew->pNext->pPrev = pNew;
        ++m_nCount;
    }

    void Unlink(CNode* pOld)
    {
        if (pOld->pPrev == nullptr)
            m_pNodeHead = pOld->pNext;
        else
            pOld->pPrev->pNext = pOld->pNext;
        if (pOld->pNext == nullptr)
            m_pNodeTail = pOld->pPrev;
        else
            pOld->pNext->pPrev = pOld->pPrev;
        delete pOld;
        --m_nCount;
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    int m_nCount = 0;
    int m_nBlockSize;            // kept for callers that ask; nodes are allocated one by one
};

// A hash map. Iteration with GetStartPosition and GetNextAssoc visits the buckets in order
// and each bucket's chain newest first, so every key exactly once.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
protected:
    struct CAssoc {
        CAssoc* pNext;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

public:
    using BASE_KEY = KEY;
    using BASE_ARG_KEY = ARG_KEY;
    using BASE_VALUE = VALUE;
    using BASE_ARG_VALUE = ARG_VALUE;

    explicit CMap(int nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    ~CMap() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nHash = 0;
        const CAssoc* p = GetAssocAt(key, nHash);
        if (p == nullptr)
            return FALSE;
        rValue = p->value;
        return TRUE;
    }

    // The value of key, added as a zero (or empty) value when the key is new.
    VALUE& operator[](ARG_KEY key)
    {
        UINT nHash = 0;
        CAssoc* p = GetAssocAt(key, nHash);
        if (p != nullptr)
            return p->value;
        if (m_pHashTable == nullptr)
            InitHashTable(m_nHashTableSize);
        p = new (std::nothrow) CAssoc{m_pHashTable[nHash % m_nHashTableSize], nHash, KEY(key), VALUE()};
        if (p == nullptr)
            AfxThrowMemoryException();
        m_pHashTable[nHash % m_nHashTableSize] = p;
        ++m_nCount;
        return p->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_pHashTable == nullptr)
            return FALSE;
        CAssoc** ppPrev = &m_pHashTable[HashKey<ARG_KEY>(key) % m_nHashTableSize];
        for (CAssoc* p = *ppPrev; p != nullptr; ppPrev = &p->pNext, p = p->pNext) {
            if (!CompareElements(&p->key, &key))
                continue;
            *ppPrev = p->pNext;
            delete p;
            --m_nCount;
            return TRUE;
        }
        return FALSE;
    }

    void RemoveAll()
    {
        if (m_pHashTable != nullptr) {
            for (UINT i = 0; i < m_nHashTableSize; ++i) {
                CAssoc* p = m_pHashTable[i];
                while (p != nullptr) {
                    CAssoc* pNext = p->pNext;
                    delete p;
                    p = pNext;
                }
            }
            delete[] m_pHashTable;
        }
        m_pHashTable = nullptr;
        m_nCount = 0;
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }

    // The association at rNextPosition; rNextPosition moves on, to null after the last one.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        assert(m_pHashTable != nullptr && rNextPosition != nullptr && "CMap iteration past its end");
        CAssoc* p = reinterpret_cast<CAssoc*>(rNextPosition);
        if (rNextPosition == BEFORE_START_POSITION)
            p = FirstInBucketFrom(0);
        CAssoc* pNext = p->pNext != nullptr ? p->pNext : FirstInBucketFrom(p->nHashValue % m_nHashTableSize + 1);
        rNextPosition = reinterpret_cast<POSITION>(pNext);
        rKey = p->key;
        rValue = p->value;
    }

    // Sets the number of buckets; only an empty map may change it. A prime a little above
    // the expected count keeps the chains short.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        assert(m_nCount == 0 && nHashSize > 0 && "CMap hash table resized while in use");
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
        m_nHashTableSize = nHashSize;
        if (!bAllocNow)
            return;
        m_pHashTable = new (std::nothrow) CAssoc*[nHashSize]();
        if (m_pHashTable == nullptr)
            AfxThrowMemoryException();
    }

protected:
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHash) const
    {
        nHash = HashKey<ARG_KEY>(key);
        if (m_pHashTable == nullptr)
            return nullptr;
        for (CAssoc* p = m_pHashTable[nHash % m_nHashTableSize]; p != nullptr; p = p->pNext) {
            if (CompareElements(&p->key, &key))
                return p;
        }
        return nullptr;
    }

    CAssoc* FirstInBucketFrom(UINT nBucket) const
    {
        for (; nBucket < m_nHashTableSize; ++nBucket) {
            if (m_pHashTable[nBucket] != nullptr)
                return m_pHashTable[nBucket];
        }
        return nullptr;
    }

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    int m_nCount = 0;
    int m_nBlockSize;            // kept for callers that ask; associations are allocated one by one
};
