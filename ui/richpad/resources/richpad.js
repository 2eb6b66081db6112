// The HTML editor's own scripts. They run in Qt's application world, apart
// from the page's scripts (which never run), and share the page's document.
// The control calls them by name through window.__bvnEditor.
(function () {
    'use strict';
    if (window.__bvnEditor)
        return;

    // The change flag: any change of the document after it was loaded or
    // saved with clear-dirty.
    let dirty = false;
    const observer = new MutationObserver(function () {
        dirty = true;
    });
    observer.observe(document, {childList: true, subtree: true, attributes: true, characterData: true});
    function clearDirty() {
        observer.takeRecords();
        dirty = false;
    }
    // What the parser builds is the loaded document, not a change.
    window.addEventListener('load', clearDirty);

    function selection() {
        return window.getSelection();
    }

    // The selection's range; a caret at the start of the body when nothing
    // is selected.
    function selectionRange() {
        const sel = selection();
        if (sel.rangeCount)
            return sel.getRangeAt(0).cloneRange();
        const range = document.createRange();
        range.setStart(document.body, 0);
        return range;
    }

    function select(range) {
        const sel = selection();
        sel.removeAllRanges();
        sel.addRange(range);
    }

    function rangeHtml(range) {
        const box = document.createElement('div');
        box.appendChild(range.cloneContents());
        return box.innerHTML;
    }

    // Removes what range holds: as an editing step where the document is
    // editable, else straight from the document.
    function emptyRange(range) {
        if (range.collapsed)
            return;
        select(range);
        if (document.queryCommandEnabled('delete') && document.execCommand('delete'))
            return;
        range.deleteContents();
    }

    // Moves the caret by count characters; stops where it cannot go on.
    function moveCaretBy(count) {
        const sel = selection();
        const direction = count < 0 ? 'backward' : 'forward';
        for (let left = Math.abs(count); left > 0; --left) {
            const node = sel.focusNode;
            const offset = sel.focusOffset;
            sel.modify('move', direction, 'character');
            if (sel.focusNode === node && sel.focusOffset === offset)
                break;
        }
    }

    // Finds text in the body from its start, ignoring case and word bounds;
    // the found text is selected.
    function findFromStart(text) {
        if (!text || !document.body)
            return false;
        selection().collapse(document.body, 0);
        return window.find(text, false, false, false, false, false, false);
    }

    function doctypeText() {
        const type = document.doctype;
        if (!type)
            return '';
        let text = '<!DOCTYPE ' + type.name;
        if (type.publicId)
            text += ' PUBLIC "' + type.publicId + '"';
        if (type.systemId)
            text += (type.publicId ? '' : ' SYSTEM') + ' "' + type.systemId + '"';
        return text + '>\r\n';
    }

    // Replaces the document with the one html describes; the parsed
    // document's scripts never run.
    function loadDocument(html) {
        const parsed = new DOMParser().parseFromString(html, 'text/html');
        if (document.doctype)
            document.removeChild(document.doctype);
        if (parsed.doctype) {
            const type = document.implementation.createDocumentType(parsed.doctype.name, parsed.doctype.publicId,
                                                                    parsed.doctype.systemId);
            document.insertBefore(type, document.documentElement);
        }
        document.replaceChild(document.importNode(parsed.documentElement, true), document.documentElement);
        clearDirty();
        return true;
    }

    // What a caret carries into the text typed next, switched on or off with
    // the tool bar or the keys.
    const typingStyles = ['bold', 'italic', 'underline', 'strikeThrough', 'subscript', 'superscript'];

    // The caret in a line of text as the text before it: its text node and
    // offset, and the count of the body's printed characters up to it with
    // the spaces between the last of them and the caret. The count holds
    // where a step builds the line again from new nodes and changes the
    // white space between blocks.
    const printed = /\S/g;
    function caretPlace() {
        const sel = selection();
        if (!sel.rangeCount || !sel.isCollapsed || sel.focusNode.nodeType !== Node.TEXT_NODE)
            return null;
        const before = document.createRange();
        before.setStart(document.body, 0);
        before.setEnd(sel.focusNode, sel.focusOffset);
        const text = before.toString();
        const characters = (text.match(printed) || []).length;
        return {
            node: sel.focusNode,
            offset: sel.focusOffset,
            characters: characters,
            spaces: text.length - text.trimEnd().length,
        };
    }

    // Puts the caret back at place: in its own node while that is in the
    // body, else after as many printed characters and spaces.
    function restoreCaret(place) {
        const sel = selection();
        if (document.body.contains(place.node)) {
            sel.collapse(place.node, Math.min(place.offset, place.node.data.length));
            return;
        }
        if (!place.characters)
            return;
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        let left = place.characters;
        let node = walker.nextNode();
        for (; node && left; node = left ? walker.nextNode() : node) {
            printed.lastIndex = 0;
            while (left && printed.test(node.data))
                --left;
        }
        if (!node)
            return;
        let offset = printed.lastIndex;
        for (let spaces = place.spaces; spaces; --spaces) {
            if (offset === node.data.length) {
                const next = walker.nextNode();
                // Plain white space alone is the layout between blocks.
                if (!next || !/^\s/.test(next.data) || /^[ \t\r\n]*$/.test(next.data))
                    break;
                node = next;
                offset = 0;
            }
            if (!/\s/.test(node.data.charAt(offset)))
                break;
            ++offset;
        }
        sel.collapse(node, offset);
    }

    // Runs an editing step at a caret keeping what was switched on or off
    // for the text typed next: the browser forgets it once the block
    // changes, and the style of the text before the caret (bold up to it,
    // say) would come back. With keepPlace the caret goes back where it was
    // in the text, where the step moved it elsewhere (a list the browser
    // makes of a line puts it at the line's start).
    function keepingTypingStyles(step, keepPlace) {
        const atCaret = selection().isCollapsed;
        const place = keepPlace ? caretPlace() : null;
        const before = typingStyles.map(function (name) {
            return document.queryCommandState(name);
        });
        const done = step();
        if (atCaret && selection().isCollapsed) {
            if (done && place)
                restoreCaret(place);
            typingStyles.forEach(function (name, index) {
                if (document.queryCommandState(name) !== before[index])
                    document.execCommand(name);
            });
        }
        return done;
    }

    // The editing steps that rebuild the caret's block.
    const blockSteps = ['formatBlock', 'insertOrderedList', 'insertUnorderedList'];

    window.__bvnEditor = {
        // Editing commands and their state.
        status: function (name) {
            return (document.queryCommandSupported(name) ? 1 : 0) | (document.queryCommandEnabled(name) ? 2 : 0) |
                   (document.queryCommandState(name) ? 4 : 0);
        },
        exec: function (name, value) {
            const step = function () {
                return document.execCommand(name, false, value === null ? undefined : value);
            };
            if (blockSteps.includes(name))
                return keepingTypingStyles(step, name !== 'formatBlock');
            return step();
        },
        value: function (name) {
            return document.queryCommandValue(name);
        },
        state: function (name) {
            return document.queryCommandState(name);
        },
        enabled: function (name) {
            return document.queryCommandEnabled(name);
        },
        // A new element at the selection; attributes maps names to values.
        insertElement: function (tag, attributes, id) {
            const element = document.createElement(tag);
            for (const name in attributes)
                element.setAttribute(name, attributes[name]);
            if (id !== null)
                element.id = id;
            return document.execCommand('insertHTML', false, element.outerHTML);
        },
        designMode: function () {
            return document.designMode;
        },
        setDesignMode: function (on) {
            document.designMode = on ? 'on' : 'off';
            return true;
        },

        // The whole document.
        save: function (clear) {
            const text = doctypeText() + document.documentElement.outerHTML;
            if (clear)
                clearDirty();
            return text;
        },
        load: loadDocument,
        newDocument: function () {
            return loadDocument('<html><head></head><body></body></html>');
        },
        isDirty: function () {
            if (observer.takeRecords().length)
                dirty = true;
            return dirty;
        },
        body: function (textOnly) {
            return textOnly ? document.body.innerText : document.body.outerHTML;
        },
        title: function () {
            return document.title;
        },
        charset: function () {
            return document.characterSet;
        },

        // The body's legacy colour and background attributes and its style.
        bodyColor: function (which) {
            return which === 0 ? document.body.bgColor : document.body.text;
        },
        bodyBackground: function () {
            return document.body.background;
        },
        setBodyBackground: function (address) {
            document.body.background = address;
            return true;
        },
        bodyProperties: function () {
            return document.body.getAttribute('bgproperties') || '';
        },
        bodyCssText: function () {
            return document.body.style.cssText;
        },

        // Selection, insertion and the caret.
        selectedText: function () {
            return selection().toString();
        },
        pasteHtml: function (html, selectBack) {
            select(selectionRange());
            if (!document.execCommand('insertHTML', false, html))
                return false;
            if (selectBack)
                moveCaretBy(-html.length);
            return true;
        },
        insertOnce: function (strings, html) {
            const caret = selectionRange();
            for (const text of strings) {
                // Each removal shortens the text; a removal that fails ends
                // the search for that string.
                let guard = document.body.textContent.length + 1;
                while (guard-- > 0 && findFromStart(text)) {
                    const before = document.body.textContent.length;
                    emptyRange(selection().getRangeAt(0));
                    if (document.body.textContent.length >= before)
                        break;
                }
            }
            select(caret);
            return document.execCommand('insertHTML', false, html);
        },
        moveCaret: function (type, count) {
            const sel = selection();
            if (type === 0) {
                sel.collapse(document.body, 0);
            } else if (type === 1) {
                sel.collapse(document.body, document.body.childNodes.length);
            } else {
                select(selectionRange());
                sel.collapseToStart();
                moveCaretBy(count);
            }
            return true;
        },
        setCaret: function (count) {
            selection().collapse(document.body, 0);
            moveCaretBy(count);
            return true;
        },
        moveToString: function (text) {
            if (!findFromStart(text))
                return false;
            let node = selection().getRangeAt(0).startContainer;
            if (node.nodeType !== Node.ELEMENT_NODE)
                node = node.parentElement;
            if (node)
                node.scrollIntoView(true);
            return true;
        },

        // Images.
        images: function () {
            return Array.from(document.images, function (image) {
                return image.src;
            });
        },
        replaceImage: function (from, to) {
            let count = 0;
            for (const image of Array.from(document.images)) {
                if (image.src === from) {
                    image.setAttribute('src', to);
                    ++count;
                }
            }
            return count;
        },

        // What the clipboard copies take: the selection (removed for a cut)
        // or the whole body.
        selectionContent: function (cut) {
            const sel = selection();
            if (!sel.rangeCount)
                return ['', ''];
            const range = sel.getRangeAt(0).cloneRange();
            const content = [rangeHtml(range), range.toString()];
            if (cut)
                emptyRange(range);
            return content;
        },
        bodyContent: function () {
            return [document.body.innerHTML, document.body.innerText];
        },
    };
})();
