/* Placeholder for the multi-page form saver: the real client script is installed with the form runtime. */
