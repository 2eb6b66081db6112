<?php
// Placeholder for pear/Mail_Mime/mimePart.php: the real processor library file is installed with the form runtime.
