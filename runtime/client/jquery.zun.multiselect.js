/*
 * Multi-select boxes whose items the form processor keeps: the box is a list
 * of check boxes, and the one placeholder item ("Select") is replaced by the
 * list's items.
 *   new bvn_MultiSelect('colors_container', 'form', {url: 'form.php', params: {bvn_getlist: 'colors'},
 *                       chkname: 'colors[]', selected: '', parent: 'kind', parent_val: ''});
 * With a parent, the items are those of the parent's value and follow its
 * changes. Captions are set as text. The values chosen before ("selected",
 * one a line) are checked again; without them, the items marked selected.
 */
(function ($) {
    'use strict';

    function decodeEntities(text) {
        var area = document.createElement('textarea');
        area.innerHTML = String(text === undefined || text === null ? '' : text);
        return area.value;
    }

    function bvn_MultiSelect(containerId, formName, options) {
        var o = $.extend({url: '', params: {}, chkname: '', selected: '', parent: '', parent_val: ''}, options);
        var container = document.getElementById(containerId);
        if (!container)
            return;
        var list = container.getElementsByTagName('ul')[0] || container;
        var chosenText = decodeEntities(o.selected);
        var chosen = chosenText === '' ? [] : chosenText.split('\n');
        var firstParentValue = decodeEntities(o.parent_val).split('\n')[0];
        var form = document.getElementById(formName) || $(container).closest('form')[0];
        var parent = o.parent && form && form.elements ? form.elements.namedItem(o.parent) : null;
        var request = 0;

        function fill(items, checked) {
            $(list).empty();
            $.each(Array.isArray(items) ? items : [], function (i, item) {
                var li = document.createElement('li');
                var label = document.createElement('label');
                var box = document.createElement('input');
                box.type = 'checkbox';
                box.name = o.chkname;
                box.value = String(item.value);
                box.checked = checked.length ? $.inArray(box.value, checked) >= 0 : !!item.selected;
                label.appendChild(box);
                label.appendChild(document.createTextNode(String(item.name)));
                li.appendChild(label);
                list.appendChild(li);
            });
        }

        function load(parentValue) {
            var mine = ++request;
            var data = $.extend({}, o.params);
            if (parent || o.parent)
                data.bvn_parent_val = parentValue;
            $.ajax({url: o.url, data: data, dataType: 'json', cache: false}).done(function (items) {
                if (mine === request)
                    fill(items, parentValue === firstParentValue ? chosen : []);
            });
        }

        function parentValue() {
            var value = parent ? $(parent).val() : null;
            return value === null || value === undefined || value === '' ? firstParentValue : String(value);
        }

        if (parent)
            $(parent).on('change', function () { load(parentValue()); });
        load(parentValue());
    }

    window.bvn_MultiSelect = bvn_MultiSelect;
})(jQuery);
